// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>
#include <vector>

#include "gamefile/game_rewrite.h"
#include "history/actions.h"
#include "history/recorded_rewrite.h"
#include "statsfile/change_set.h"

namespace qm::cli {

using namespace qm::statsfile;

// The changes to make, given the game file's bytes as they are under the lock.
using ChangesFor = std::function<std::vector<Change>(const std::vector<std::uint8_t>&)>;

// Rewrites the game file through the file layer's one guarded rewrite (qm::rewriteGameFile),
// recorded in the history as `action`: takes its lock, asks `changesFor` what to change,
// makes the backup when it is missing, writes the history's entry ahead, puts the changes
// in place all at once and says how many there were, as "<done> 3 fields in 2 units.";
// with none, writes nothing. Failures throw FileFailure with the command line's words;
// `changesFor` may throw one of its own.
void writeChanges(const history::Action& action, const ChangesFor& changesFor,
                  std::string_view done, std::ostream& err);

// The pieces of it that undo and redo share: the rewrite of the game file in the current
// folder, with the hooks every write of the program uses,
history::RewriteFn gameRewrite();
RewriteHooks gameRewriteHooks();
// runs `rewrite`, turning its failures into FileFailure with the command line's words,
RewriteOutcome rewritingGameFile(const std::function<RewriteOutcome()>& rewrite, std::ostream& err);
// and says what a write that went through left to know: a note when the bytes were
// written in place, a FileFailure when the folder would not flush.
void reportWritten(const RewriteOutcome& outcome, std::ostream& err);

} // namespace qm::cli
