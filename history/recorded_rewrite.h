// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "actions.h"
#include "gamefile/file_error.h"
#include "gamefile/game_rewrite.h"

namespace qm::history {

// The one guarded rewrite a caller uses: the CLI's rewriteGameFile on the game's path, the
// editor's on the game file it holds.
using RewriteFn = std::function<RewriteOutcome(const ComputeNewBytes&, const RewriteHooks&)>;

// The entry could not be written ahead into the history, so the game file was left as it
// was: no write of ours goes unrecorded. what() and code() are the file layer's error's.
class HistoryNotWritten : public FileError {
public:
    HistoryNotWritten(int code, std::string historyPath, bool notMade)
        : FileError(code), historyPath_(std::move(historyPath)), notMade_(notMade) {}
    const std::string& historyPath() const noexcept { return historyPath_; }
    // There was no history file and none could be made in the game's folder (a folder the
    // player may not write in), rather than one that could not be written.
    bool notMade() const noexcept { return notMade_; }

private:
    std::string historyPath_;
    bool notMade_;
};

struct Settlement;

// Runs `rewrite` with `compute` and `hooks` (its rename and in-place hooks after its own),
// recording the write in the history file at `historyPath`:
//   1. once the backup is in place, writes the entry ahead (number, time, action, every
//      changed field with its old and new value) and starts flushing it to disk, while the
//      rewrite writes and flushes its new copy of the game file; an entry the history left
//      open before, it settles first against the game file's bytes as this write found
//      them. Then runs the caller's own afterBackup hook;
//   2. before the game file changes (the rename, or the first byte written in place), waits
//      until the entry is on disk, and stops the rewrite there when it cannot be;
//   3. once the rewrite returns Written, adds "#N written". A rewrite that fails, or whose
//      folder would not flush, leaves the entry open, to be settled by what the game file
//      holds (see readHistory).
// An entry the game file holds in part, left by a run stopped part-way, is settled first
// (settleNewest, through the same `rewrite` with the caller's afterLock hook), and the write
// then runs on the bytes as that left them; `settled`, when given, receives what was done,
// even when the write then fails.
// Nothing to write (Unchanged) records nothing. Throws what `rewrite` throws, and
// HistoryNotWritten, with the game file untouched, when the entry cannot be written ahead
// or flushed to disk.
// Over its cap, the history keeps its newest entries and says that older ones were dropped.
// `entry`, when given, receives the new entry's number (0 when none was written).
RewriteOutcome recordedRewrite(const std::string& historyPath, const Action& action,
                               const ComputeNewBytes& compute, const RewriteHooks& hooks,
                               const RewriteFn& rewrite, int* entry = nullptr,
                               std::optional<Settlement>* settled = nullptr);

} // namespace qm::history
