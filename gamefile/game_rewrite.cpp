// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_rewrite.h"

#include <exception>
#include <span>

#include "backup.h"
#include "file_error.h"
#include "file_lock.h"
#include "replace_file.h"
#include "whole_file.h"

namespace qm {

namespace {

// Writes each run of bytes that differ into the held file itself, then flushes it. Both
// are of one length.
void writeDifferences(ExclusiveUse& use, const std::vector<std::uint8_t>& current,
                      std::span<const std::uint8_t> bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (current[at] == bytes[at]) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < bytes.size() && current[end] != bytes[end])
            ++end;
        use.writeAt(static_cast<std::int64_t>(at), bytes.subspan(at, end - at));
        at = end;
    }
    use.flush();
}

} // namespace

RewriteOutcome rewriteGameFile(const std::string& gamePath, const std::string& backupPath,
                               const ComputeNewBytes& compute, const RewriteHooks& hooks) {
    std::optional<ExclusiveUse> use(std::in_place, gamePath);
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
        std::throw_with_nested(BackupNotMade(
            error.isUnmappedOsError() ? unmappedOsError(error.code()) : error.code(), backupPath));
    }
    if (hooks.afterBackup)
        hooks.afterBackup();

    // Windows refuses to rename over an open file, ours included. Letting go first is
    // safe there: should the editor open the file in between, its handle makes the rename
    // fail and the file keeps its content.
    const auto letGo = [&] {
        if (hooks.beforeRename)
            hooks.beforeRename();
#ifdef _WIN32
        use.reset();
#endif
    };
    try {
        if (replaceFileKeepingIdentity(gamePath, *wanted, letGo))
            return {.result = RewriteResult::Written, .inPlace = false, .flushError = 0};
    } catch (const FolderNotFlushed& error) {
        return {.result = RewriteResult::WrittenNotFlushed,
                .inPlace = false,
                .flushError =
                    error.isUnmappedOsError() ? unmappedOsError(error.code()) : error.code()};
    }
    // In place, only bytes change; the length stays.
    if (wanted->size() != current.size())
        throw FileStepError(kReadBeyondEndOfFile, FileStep::WriteInPlace, gamePath);
    writeDifferences(*use, current, *wanted);
    return {.result = RewriteResult::Written, .inPlace = true, .flushError = 0};
}

} // namespace qm
