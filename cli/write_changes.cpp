// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "write_changes.h"

#include <exception>
#include <optional>

#include "failures.h"
#include "file_access.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_files.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/stale_temps.h"
#include "gamefile/write_words.h"
#include "history/history_reading.h"
#include "history/settlement.h"
#include "settled_game.h"

namespace qm::cli {

namespace {

// Runs a rewrite of the game file and puts what came of it into words. writeChanges builds the new
// bytes in a callback and gives it to recordedRewrite with the pieces from gameRewrite and
// gameRewriteHooks, all inside rewritingGameFile, which turns file and history failures into
// FileFailure. Undo and redo pass their own rewrites through the same pieces. Messages keep an
// order: what was settled first, then how the write went, then the count of changes.
void noteInPlace(std::ostream& err) {
    err << inPlaceText(Speaker::CommandLine) << "\n";
}

} // namespace

RewriteOutcome rewritingGameFile(const std::function<RewriteOutcome()>& rewrite,
                                 std::ostream& err) {
    // Handlers are tried from the top, so FileError stands last; higher up it would take the kinds
    // derived from it and lose their wording. An exception with no handler here, such as the
    // UndoRefused that runStep waits for, passes through as it is.
    try {
        return rewrite();
    } catch (const FileInUse& refused) {
        throw FileFailure(kGameFileName + ": " + refusedWriteText(refused, Speaker::CommandLine));
    } catch (const FileKeptChanging& refused) {
        throw FileFailure(kGameFileName + ": " + refusedWriteText(refused, Speaker::CommandLine));
    } catch (const BackupNotMade& error) {
        // If a cause is nested in the error, this throws it, and a FileError's own words are used.
        // With nothing nested the call simply returns, and the throw after this block words the
        // outer error instead.
        try {
            std::rethrow_if_nested(error);
        } catch (const FileError& cause) {
            throw FileFailure(fileFailureText(kBackupFileName, cause));
        }
        throw FileFailure(fileFailureText(kBackupFileName, error));
    } catch (const history::HistoryNotRead& error) {
        throw FileFailure(fileFailureText(kHistoryFileName, error));
    } catch (const history::HistoryNotWritten& error) {
        // As a new copy of the game file that could not be made: the folder is to mend.
        if (error.notMade())
            throw FileFailure(fileFailureText(
                kGameFileName,
                FileStepError(error.isUnmappedOsError() ? unmappedOsError(error.code())
                                                        : error.code(),
                              FileStep::MakeCopy, error.historyPath())));
        // The entry is written ahead of the game file, so a failure at this point leaves the game
        // file as it was.
        throw FileFailure(kHistoryFileName + ": cannot record the write in it: " +
                          errorWords(error) + "; nothing was changed.");
    } catch (const FileStepError& error) {
        // The in-place write had begun: say so before what stopped it.
        if (failedInPlace(error))
            noteInPlace(err);
        throw FileFailure(fileFailureText(kGameFileName, error));
    } catch (const FileError& error) {
        throw FileFailure(fileFailureText(kGameFileName, error));
    }
}

// Fixes the two file names and leaves the new bytes and the hooks to the caller, so the history
// code can run the rewrite without knowing which files it touches.
history::RewriteFn gameRewrite() {
    return [](const ComputeNewBytes& compute, const RewriteHooks& hooks) {
        return rewriteGameFile(kGameFileName, kBackupFileName, compute, hooks);
    };
}

RewriteHooks gameRewriteHooks() {
    // The clean-up waits for the lock: without it, it could remove a temporary file that another
    // program's write is still using.
    return {
        .afterLock = [] { removeStaleTemporariesOfGame(kGameFileName, kBackupFileName); },
        .afterBackup = {},
        .beforeRename = {},
        .beforeWriteInPlace = {},
    };
}

void reportWritten(const RewriteOutcome& outcome, std::ostream& err) {
    // Printed first because the flush failure below throws; the player then gets both messages.
    if (outcome.inPlace)
        noteInPlace(err);
    if (outcome.result == RewriteResult::WrittenNotFlushed)
        throw FileFailure(kGameFileName + ": " +
                          notFlushedText("change", errorWords(FileError(outcome.flushError))));
}

void writeChanges(const history::Action& action, const ChangesFor& changesFor,
                  std::string_view done, std::ostream& err) {
    // The OS's word for it is "access denied", which sends a player to the permissions.
    if (isFolder(kGameFileName))
        throw FileFailure(kGameFileName + ": is a folder, not a file.");
    // These two outlive the callbacks that fill them, since the messages after the rewrite are
    // made from them.
    std::vector<Change> changes;
    std::optional<history::Settlement> settled;
    const auto compute =
        [&](const std::vector<std::uint8_t>& current) -> std::optional<std::vector<std::uint8_t>> {
        // Assigned, not appended: should compute be called again on newer bytes, the list and its
        // count describe the latest call.
        changes = changesFor(current);
        // An empty result tells the rewrite to write nothing, and the empty list later selects the
        // "No field changed." message.
        if (changes.empty())
            return std::nullopt;
        auto bytes = current;
        applyChanges(changes, bytes);
        return bytes;
    };
    const RewriteOutcome outcome = rewritingGameFile(
        [&] {
            // This inner try sees a failure before rewritingGameFile does, so the settlement's
            // note is printed ahead of any note or error made from the failure.
            try {
                return history::recordedRewrite(kHistoryFileName, action, compute,
                                                gameRewriteHooks(), gameRewrite(), nullptr,
                                                &settled);
            } catch (...) {
                // Done all the same, before what failed.
                reportSettled(settled, err);
                // Rethrown with its type kept, which rewritingGameFile needs to choose the right
                // words.
                throw;
            }
        },
        err);
    reportSettled(settled, err);
    if (changes.empty()) {
        err << "No field changed.\n";
        return;
    }
    // Throws if the flush failed, so the line with the count follows only a write that was
    // flushed.
    reportWritten(outcome, err);
    err << done << " " << changeCount(changes) << ".\n";
}

} // namespace qm::cli
