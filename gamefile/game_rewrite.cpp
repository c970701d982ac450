// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_rewrite.h"

#include <exception>
#include <span>

#include "backup.h"
#include "file_error.h"
#include "file_lock.h"
#include "game_file.h"
#include "replace_file.h"
#include "whole_file.h"

namespace qm {

namespace {

int taggedCode(const FileError& error) {
    return error.isUnmappedOsError() ? unmappedOsError(error.code()) : error.code();
}

std::string lockLostText(int code, const RewriteOutcome& outcome) {
    const std::string why = code == -1 ? "another program holds it" : fileErrorText(code);
    if (outcome.result == RewriteResult::Unchanged)
        return "The game file could not be locked again: " + why;
    return "The change is in place, but the game file could not be locked again: " + why;
}

// A stretch of bytes that differ.
struct Run {
    std::size_t at;
    std::size_t length;
};

// Each run of bytes that differ between the two, which are of one length.
std::vector<Run> differingRuns(const std::vector<std::uint8_t>& current,
                               std::span<const std::uint8_t> bytes) {
    std::vector<Run> runs;
    for (std::size_t at = 0; at < bytes.size();) {
        if (current[at] == bytes[at]) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < bytes.size() && current[end] != bytes[end])
            ++end;
        runs.push_back({at, end - at});
        at = end;
    }
    return runs;
}

// Writes the runs of `bytes` into the held file itself, then flushes it.
void writeRuns(ExclusiveUse& use, std::span<const std::uint8_t> bytes,
               const std::vector<Run>& runs) {
    for (const Run& run : runs)
        use.writeAt(static_cast<std::int64_t>(run.at), bytes.subspan(run.at, run.length));
    use.flush();
}

// Steps 2 to 4 of the rewrite, with the file held by `use`. `replaceHooks` carries what
// the holder does with the new file around the rename.
RewriteOutcome rewriteUnderLock(ExclusiveUse& use, const std::string& gamePath,
                                const std::string& backupPath, const ComputeNewBytes& compute,
                                const RewriteHooks& hooks, detail::ReplaceHooks replaceHooks) {
    const std::vector<std::uint8_t> current = readWholeFile(gamePath);
    if (hooks.afterLock)
        hooks.afterLock();
    const auto wanted = compute(current);
    if (!wanted || *wanted == current)
        return {};
    // Before any byte changes: the backup is the player's only copy of the originals.
    try {
        makeBackupIfMissing(gamePath, backupPath);
    } catch (const FileError& error) {
        std::throw_with_nested(BackupNotMade(taggedCode(error), backupPath));
    }
    if (hooks.afterBackup)
        hooks.afterBackup();

    // The old file stays open and locked across the rename, so that no other rewrite can
    // take it between our letting go and the new file taking its name.
    replaceHooks.beforeRename = hooks.beforeRename;
    try {
        if (replaceFileKeepingIdentity(gamePath, *wanted, replaceHooks))
            return {.result = RewriteResult::Written, .inPlace = false, .flushError = 0};
    } catch (const FolderNotFlushed& error) {
        return {.result = RewriteResult::WrittenNotFlushed,
                .inPlace = false,
                .flushError = taggedCode(error)};
    }
    // In place, only bytes change; the length stays.
    if (wanted->size() != current.size())
        throw FileStepError(kReadBeyondEndOfFile, FileStep::WriteInPlace, gamePath);
    // Found before the hook, which may be waiting on something else meanwhile (the
    // history's flush): finding them changes nothing.
    const std::vector<Run> runs = differingRuns(current, *wanted);
    if (hooks.beforeWriteInPlace)
        hooks.beforeWriteInPlace();
    writeRuns(use, *wanted, runs);
    return {.result = RewriteResult::Written, .inPlace = true, .flushError = 0};
}

} // namespace

LockLost::LockLost(int code, RewriteOutcome outcome)
    : std::runtime_error(lockLostText(code, outcome)), code_(code), outcome_(outcome) {}

RewriteOutcome rewriteGameFile(const std::string& gamePath, const std::string& backupPath,
                               const ComputeNewBytes& compute, const RewriteHooks& hooks) {
    ExclusiveUse use(gamePath);
    return rewriteUnderLock(use, gamePath, backupPath, compute, hooks, {});
}

RewriteOutcome rewriteGameFile(GameFile& held, const std::string& backupPath,
                               const ComputeNewBytes& compute, const RewriteHooks& hooks) {
    ExclusiveUse use(held);
    const RewriteOutcome outcome =
        rewriteUnderLock(use, held.path(), backupPath, compute, hooks,
                         {.beforeRename = {},
                          .afterRename = {},
                          .requireSameOwner = true,
                          .lockNew = [&](os::Handle newFile) { use.lockAsHeld(newFile); },
                          .adoptNew = [&](os::Handle newFile) { use.adopt(newFile); }});
    if (const int lost = use.keepShared())
        throw LockLost(lost, outcome);
    return outcome;
}

} // namespace qm
