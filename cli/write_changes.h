// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "file_access.h"
#include "statsfile/change_set.h"

namespace qm::cli {

using namespace qm::statsfile;

// Puts the changes into the game file through the held lock, all at once, and says how
// many there were, as "<done> 3 fields in 2 units."; with none, writes nothing.
void writeChanges(GameFileLock& lock, std::span<const Change> changes,
                  std::vector<std::uint8_t>& bytes, std::string_view done, std::ostream& err);

} // namespace qm::cli
