// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_document.h"

#include <QStringList>
#include <stdexcept>
#include <string>

#include "full_stop.h"
#include "gamefile/backup.h"
#include "gamefile/file_error.h"
#include "gamefile/whole_file.h"
#include "history/recorded_rewrite.h"
#include "history/undo.h"
#include "messages.h"
#include "stats/categories.h"
#include "write_failure_text.h"

using namespace qm::stats;
using qm::statsfile::PagePart;

GameDocument::GameDocument(Messages& messages, std::string gamePath, std::string backupPath,
                           std::string historyPath, QObject* parent)
    : QObject(parent), messages_(messages), game_(std::move(gamePath)),
      backupPath_(std::move(backupPath)), historyPath_(std::move(historyPath)) {
    // Lets changed(), which carries a FieldSet, be delivered over a queued connection.
    qRegisterMetaType<qm::statsfile::FieldSet>();
}

// Besides opening the files, takes the snapshot in lastRead_ that readBack() compares with. If the
// game does not open, the earlier snapshot is left alone.
qm::OpenOutcome GameDocument::open() {
    const qm::OpenOutcome outcome = qm::openGameAndBackup(game_, backupPath_);
    if (game_.isOpen()) {
        // What the views compare a later write with.
        lastRead_.clear();
        for (const Category* category : allCategories())
            try {
                lastRead_[category] = gamePart(*category);
            } catch (const qm::FileError&) {
                // An unreadable page does not fail the opening. Once it can be read, readBack()
                // reports all its fields as changed.
                lastRead_[category] = std::nullopt;
            }
    }
    return outcome;
}

void GameDocument::close() {
    game_.close();
}

// Goes by the path and not through the open game_, so readBack() can use it even after a failed
// reopen. A FileError is left to the caller.
PagePart GameDocument::gamePart(const Category& category) const {
    return qm::statsfile::readPagePart(game_.path(), category);
}

// A missing backup and an unreadable one give the same nullopt.
std::optional<PagePart> GameDocument::backupPart(const Category& category) const {
    try {
        if (qm::fileExists(backupPath_))
            return qm::statsfile::readPagePart(backupPath_, category);
    } catch (const qm::FileError&) {
        // Without the backup there is nothing to compare with.
    }
    return std::nullopt;
}

// The values come from the backup, yet are given only while the game file is open.
std::optional<UnitValues> GameDocument::defaults(const Category& category, int unit) const {
    if (!game_.isOpen())
        return std::nullopt;
    return readUnitValues(backupPath_, category, unit);
}

// Returns the reason as text instead of throwing, so that rewrite() can add it to what it already
// has to tell. Empty means the file is open again.
QString GameDocument::reopen() {
    try {
        game_.open();
        return {};
    } catch (const qm::FileError& error) {
        return withFullStop(QString::fromUtf8(error.what()));
    }
}

GameDocument::WriteResult GameDocument::write(const qm::ComputeNewBytes& compute,
                                              const Notice& notice, const qm::RewriteHooks& hooks) {
    return write(compute, notice, hooks, Cause::Write);
}

// Nothing is written by this function itself: rewrite() hands in `rewriteFn`, and the history code
// runs it with `compute` and records it under `notice.action`.
GameDocument::WriteResult GameDocument::write(const qm::ComputeNewBytes& compute,
                                              const Notice& notice, const qm::RewriteHooks& hooks,
                                              Cause cause) {
    return rewrite(
        [&](const qm::history::RewriteFn& rewriteFn) {
            return qm::history::recordedRewrite(historyPath_, notice.action, compute, hooks,
                                                rewriteFn);
        },
        notice, cause);
}

// Undo and redo go out as Cause::Write, so a listener to changed() cannot tell them from an edit
// by the cause.
GameDocument::WriteResult GameDocument::undo(std::optional<int> entry) {
    return rewrite(
        [&](const qm::history::RewriteFn& rewriteFn) {
            return qm::history::undo(historyPath_, qm::history::kEditorProgram, entry, {},
                                     rewriteFn)
                .outcome;
        },
        undoNotice(QStringLiteral("undo")), Cause::Write);
}

GameDocument::WriteResult GameDocument::redo() {
    return rewrite(
        [&](const qm::history::RewriteFn& rewriteFn) {
            return qm::history::redo(historyPath_, qm::history::kEditorProgram, {}, rewriteFn)
                .outcome;
        },
        undoNotice(QStringLiteral("redo")), Cause::Write);
}

// An empty `done` keeps rewrite() silent on success; `what` is still used for "The undo is in
// place, but ...".
GameDocument::Notice GameDocument::undoNotice(const QString& what) {
    // The history's undo names its own entry; the window shows it, so no message is needed.
    return {.what = what, .done = {}, .tellInPlace = false, .action = {}};
}

// The path shared by write, undo, redo and restore: close the game, run the recorded write,
// reopen, read back, tell the player. A game that is not open throws before anything is touched; a
// std::exception from the write itself ends in an error box and Failed.
GameDocument::WriteResult GameDocument::rewrite(const RecordedWrite& recorded, const Notice& notice,
                                                Cause cause) {
    if (!game_.isOpen())
        throw qm::FileError(qm::kFileNotOpen);
    // The rewrite needs the file to itself: the editor's shared lock keeps other writers
    // out, its own rewrite included.
    game_.close();
    qm::RewriteOutcome outcome;
    try {
        // The history code passes its own wrapped compute function and hooks; the two file paths
        // are bound here.
        outcome =
            recorded([this](const qm::ComputeNewBytes& wrapped, const qm::RewriteHooks& hooks) {
                return qm::rewriteGameFile(game_.path(), backupPath_, wrapped, hooks);
            });
    } catch (const std::exception& failure) {
        QString text = writeFailureText(failure, backupPath_);
        const QString why = reopen();
        if (!why.isEmpty())
            text += QStringLiteral("\n\n") + capitalised(notOpenAgainText(why));
        // A failed write may have changed part of the file, so the pages are compared here too.
        // This also emits lostFile() if the reopen failed.
        readBack(Cause::Failure);
        messages_.showErrorBox(text);
        return WriteResult::Failed;
    }
    const QString reopenFailure = reopen();
    // This branch skips readBack(), so it has to emit lostFile() itself.
    if (outcome.result == qm::RewriteResult::Unchanged) {
        if (reopenFailure.isEmpty())
            return WriteResult::Unchanged;
        emit lostFile();
        messages_.showErrorBox(capitalised(notOpenAgainText(reopenFailure)));
        return WriteResult::Failed;
    }
    readBack(cause);
    QStringList problems;
    if (outcome.result == qm::RewriteResult::WrittenNotFlushed)
        problems << notFlushedText(outcome.flushError);
    QString done = notice.done;
    if (outcome.inPlace && notice.tellInPlace)
        done += QStringLiteral(" The game file has a second name (hard link) or an owner a new "
                               "file could not get, so its bytes were changed in place.");
    // Not capitalised here, as it continues a sentence after "but" or "Also,"; where it stands
    // alone it is.
    if (!reopenFailure.isEmpty())
        problems << notOpenAgainText(reopenFailure);
    // `done` is shown only when there are no problems. Otherwise the error box replaces it, the
    // note on writing in place included.
    if (problems.isEmpty()) {
        if (!done.isEmpty())
            messages_.showMessage(done);
        return WriteResult::Written;
    }
    // Still Written, since the new bytes are in the file whatever went wrong afterwards.
    messages_.showErrorBox(QStringLiteral("The %1 is in place, but %2")
                               .arg(notice.what, problems.join(QStringLiteral(" Also, "))));
    return WriteResult::Written;
}

// Replaces the game's bytes with the whole backup, provided the lengths agree: a backup of 1000
// bytes against a game of 1200 throws, and nothing is written. Unchanged counts as success, so
// restoring a game that already equals its backup returns true.
bool GameDocument::restore() {
    const auto compute = [this](const std::vector<std::uint8_t>& current) {
        auto backup = qm::readWholeFile(backupPath_);
        if (backup.size() != current.size())
            throw std::runtime_error(backupPath_ + " is " + std::to_string(backup.size()) +
                                     " bytes long, but the game file is " +
                                     std::to_string(current.size()) +
                                     "; it is no copy of it, so nothing was written");
        return std::optional(std::move(backup));
    };
    return write(compute,
                 {.what = QStringLiteral("restore"),
                  .done = {},
                  .tellInPlace = false,
                  .action = qm::history::defaultAll(qm::history::kEditorProgram)},
                 {}, Cause::Restore) != WriteResult::Failed;
}

// Finds what a write really changed by comparing the pages on disk with lastRead_, then makes the
// new pages the next snapshot.
void GameDocument::readBack(Cause cause) {
    if (!game_.isOpen())
        emit lostFile();
    qm::statsfile::FieldSet fields;
    for (const Category* category : allCategories()) {
        std::optional<PagePart> now;
        try {
            now = gamePart(*category);
        } catch (const qm::FileError&) {
            // Unreadable now: every view of the page reads it again.
        }
        // A reference into lastRead_, so it must be used before the entry is overwritten at the
        // end of the loop.
        const auto& before = lastRead_[category];
        // Two readable versions give their exact differences. If just one could be read there is
        // nothing to compare, so all fields of the page count as changed; if neither could, none
        // do.
        if (before && now)
            fields.insert(qm::statsfile::changedFields(*category, *before, *now));
        else if (before || now)
            for (int unit = 0; category->hasUnit(unit); ++unit)
                for (const auto& ref : qm::statsfile::fieldsOf(*category, unit))
                    fields.insert(ref);
        lastRead_[category] = std::move(now);
    }
    // A restore is announced even when no field differs; other causes need at least one changed
    // field.
    if (!fields.empty() || cause == Cause::Restore)
        emit changed(fields, cause);
}
