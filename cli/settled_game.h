// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "history/settlement.h"

// A game file whose history's newest entry it holds only in part (a write stopped part-way)
// is settled before a command does anything else with it, and the player is told once.
namespace qm::cli {

// The game file's bytes for a command that reads it, settled first when they hold an entry
// in part. Where another program has the game file now, they are read as they are, with a
// note. Failures throw FileFailure.
std::vector<std::uint8_t> readSettledGame(std::ostream& err);

// For a preview that writes nothing: the bytes as settling would leave them, with a note
// that the next write settles first.
std::vector<std::uint8_t> readGameAsSettled(std::ostream& err);

// The one line that says what a write settled first, if anything; said once, as `settled`
// is emptied.
void reportSettled(std::optional<history::Settlement>& settled, std::ostream& err);

} // namespace qm::cli
