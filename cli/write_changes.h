// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

#include "statsfile/change_set.h"

namespace qm::cli {

using namespace qm::statsfile;

// The changes to make, given the game file's bytes as they are under the lock.
using ChangesFor = std::function<std::vector<Change>(const std::vector<std::uint8_t>&)>;

// Rewrites the game file through the file layer's one guarded rewrite (qm::rewriteGameFile):
// takes its lock, asks `changesFor` what to change, makes the backup when it is missing,
// puts the changes in place all at once and says how many there were, as "<done> 3 fields
// in 2 units."; with none, writes nothing. Failures throw FileFailure with the command
// line's words; `changesFor` may throw one of its own.
void writeChanges(const ChangesFor& changesFor, std::string_view done, std::ostream& err);

} // namespace qm::cli
