// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ctime>
#include <string>

namespace qm::history {

// The moment as the player's clock showed it, with its offset from UTC, so that entries
// made across a change of summer time or of the time zone still read in order:
// "2026-12-17 22:03:11 +01:00".
std::string localTimeText(std::time_t when);

// The same text for a broken-down local time and its offset in minutes east of UTC.
std::string timeText(const std::tm& local, int offsetMinutes);

} // namespace qm::history
