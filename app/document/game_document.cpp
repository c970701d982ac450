// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/document/game_document.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMetaMethod>
#include <QScopedValueRollback>
#include <QStringList>
#include <stdexcept>
#include <string>

#include "app/document/write_failure_text.h"
#include "app/shell/full_stop.h"
#include "app/shell/guarded.h"
#include "app/shell/messages.h"
#include "app/shell/qt_text.h"
#include "gamefile/backup.h"
#include "gamefile/backup_check.h"
#include "gamefile/file_error.h"
#include "gamefile/file_lock.h"
#include "gamefile/whole_file.h"
#include "gamefile/write_words.h"
#include "history/history_reading.h"
#include "history/recorded_rewrite.h"
#include "history/settlement.h"
#include "history/undo.h"
#include "stats/categories.h"
#include "stats/record_transfer.h"
#include "statsfile/field_ref.h"

using namespace qm::stats;
using qm::statsfile::PagePart;

namespace {

const QString kNotOpenNow = QStringLiteral("It is not open now; press Open to open it.");

// A write asked for while another runs: from a question that write asked, or a view's
// reaction to it. It is never run, so that the first one's bytes are not written over
// from under it.
const QString kWriteUnderWay =
    QStringLiteral("The game file is being changed already, and a question about that change "
                   "is open; nothing else was written. Answer the question first, then try "
                   "again.");

// The file no longer holds what the player was shown before asking for the write.
class ChangedSinceShown : public std::runtime_error {
public:
    explicit ChangedSinceShown(const QString& text) : std::runtime_error(text.toStdString()) {}
};

using Plan = std::function<qm::history::UndoStep(std::span<const std::uint8_t> game)>;

// The entry a planned undo or redo would take back, by the history's name for it.
std::optional<std::string> plannedTarget(const std::string& gamePath,
                                         const std::string& historyPath, const Plan& plan) {
    // No history, nothing to take back: the game file is not read for it.
    if (!qm::fileExists(historyPath))
        return std::nullopt;
    std::vector<std::uint8_t> game;
    try {
        game = qm::readWholeFile(gamePath);
        return plan(game).targetWhat;
    } catch (const qm::history::UndoRefused& refused) {
        if (refused.entry() == 0)
            return std::nullopt; // nothing left to take back
        try {
            for (const qm::history::Entry& entry :
                 qm::history::readHistory(historyPath, game).entries)
                if (entry.number == refused.entry())
                    return entry.what;
        } catch (const qm::FileError&) {
        }
        return "#" + std::to_string(refused.entry());
    } catch (const qm::FileError&) {
        // Neither the game nor its history can be read: nothing can be taken back.
    }
    return std::nullopt;
}

bool stillAsShown(std::span<const qm::statsfile::Change> shown,
                  const std::vector<std::uint8_t>& current) {
    for (const auto& change : shown) {
        try {
            if (qm::statsfile::storedValue(current, change.ref) != change.before)
                return false;
        } catch (const qm::FileError&) {
            return false; // the file ends before the field now
        }
    }
    return true;
}

} // namespace

GameDocument::GameDocument(Messages& messages, std::string gamePath, std::string backupPath,
                           std::string historyPath, QObject* parent)
    : QObject(parent), messages_(messages), game_(std::move(gamePath)),
      backupPath_(std::move(backupPath)), historyPath_(std::move(historyPath)) {
    qRegisterMetaType<qm::statsfile::FieldSet>();
    qRegisterMetaType<const QObject*>();
}

GameDocument::~GameDocument() = default;

qm::OpenResult GameDocument::open() {
    if (writing_)
        throw std::runtime_error(kWriteUnderWay.toStdString());
    qm::OpenResult outcome = qm::openGameAndBackup(game_, backupPath_);
    if (game_.isOpen() && !game_.isLocked()) {
        // Opened while another program rewrote it: without the lock nothing keeps that
        // program's next write from landing under what the pages show.
        game_.close();
        throw qm::FileInUse(true);
    }
    if (game_.isOpen())
        settleOpened();
    if (game_.isOpen()) {
        // What the views compare a later write with.
        lastRead_.clear();
        for (const Category* category : allCategories())
            try {
                lastRead_[category] = gamePart(*category);
            } catch (const qm::FileError&) {
                lastRead_[category] = std::nullopt;
            }
    }
    return outcome;
}

void GameDocument::close() {
    game_.close();
}

void GameDocument::workIn(const QString& folder) {
    if (writing_)
        throw std::runtime_error(kWriteUnderWay.toStdString());
    // The game file, its backup and the history are named relative to the folder worked in.
    if (!QDir::setCurrent(folder))
        throw std::runtime_error(
            QStringLiteral("Cannot work in \"%1\": the folder cannot be entered")
                .arg(QDir::toNativeSeparators(folder))
                .toStdString());
    game_.close();
    readBack(Cause::Folder, nullptr);
    if (historyWatcher_)
        watchHistory();
    tellViews([this] { emit historyChanged(); });
}

std::optional<std::string> GameDocument::nextUndo() const {
    if (!game_.isOpen())
        return std::nullopt;
    return plannedTarget(gamePath(), historyPath_, [this](std::span<const std::uint8_t> game) {
        return qm::history::planUndo(historyPath_, game, qm::history::kEditorProgram);
    });
}

std::optional<std::string> GameDocument::nextRedo() const {
    if (!game_.isOpen())
        return std::nullopt;
    return plannedTarget(gamePath(), historyPath_, [this](std::span<const std::uint8_t> game) {
        return qm::history::planRedo(historyPath_, game, qm::history::kEditorProgram);
    });
}

bool GameDocument::hasTrustedBackup() const {
    try {
        qm::checkBackup(backupPath_, game_.path());
        return true;
    } catch (const qm::BackupUnfit&) {
    } catch (const qm::FileError&) {
    }
    return false;
}

qm::history::RewriteFn GameDocument::heldRewrite() {
    // The editor's own rewrite keeps its lock on the file throughout.
    return [this](const qm::ComputeNewBytes& compute, const qm::RewriteHooks& hooks) {
        return qm::rewriteGameFile(game_, backupPath_, compute, hooks);
    };
}

void GameDocument::settleOpened() {
    Settled settled;
    try {
        settled = qm::history::settleNewest(historyPath_, {}, heldRewrite());
    } catch (const std::exception& failure) {
        // Open all the same, as the file is: the next write settles first, or says again
        // what stops it.
        messages_.showErrorBox(writeFailureText(failure, game_.path(), backupPath_));
        return;
    }
    if (settled)
        tellViews([this] { emit historyChanged(); });
    tellSettled(settled);
}

void GameDocument::tellSettled(Settled& settled) {
    if (settled)
        messages_.showMessage(QString::fromUtf8(qm::history::settlementText(*settled).c_str()));
    settled.reset();
}

void GameDocument::followReplacement(const QObject* origin) {
    if (!game_.followReplacement())
        return;
    if (!game_.isLocked()) {
        // As at open: another program of ours is rewriting the new file.
        game_.close();
        tellViews([this] { emit lostFile(); });
        throw qm::FileInUse(true);
    }
    // What the views showed is the old file's; they follow the new one.
    readBack(Cause::Outside, origin);
}

void GameDocument::loadRecord(const Category& category, std::span<const std::int32_t> offsets,
                              PageView& page, const QObject* origin) {
    followReplacement(origin);
    qm::stats::loadRecord(category, offsets, game_, page);
}

UnitValues GameDocument::unitValues(const Category& category, int unit, const QObject* origin) {
    followReplacement(origin);
    return readUnitValues(game_, category, unit);
}

PagePart GameDocument::gamePart(const Category& category) const {
    return qm::statsfile::readPagePart(game_.path(), category);
}

std::optional<PagePart> GameDocument::backupPart(const Category& category) const {
    try {
        qm::checkBackup(backupPath_, game_.path());
        return qm::statsfile::readPagePart(backupPath_, category);
    } catch (const qm::BackupUnfit&) {
    } catch (const qm::FileError&) {
        // Without a backup to trust there is nothing to compare with.
    }
    return std::nullopt;
}

std::optional<UnitValues> GameDocument::defaults(const Category& category, int unit) const {
    if (!game_.isOpen())
        return std::nullopt;
    try {
        return checkedDefaults(category, unit);
    } catch (const qm::BackupUnfit&) {
    } catch (const qm::FileError&) {
        // Without a backup to trust the markers have nothing to compare with.
    }
    return std::nullopt;
}

std::optional<UnitValues> GameDocument::checkedDefaults(const Category& category, int unit) const {
    qm::checkBackup(backupPath_, game_.path());
    return readUnitValues(backupPath_, category, unit);
}

std::vector<std::uint8_t> GameDocument::gameBytes() const {
    return qm::readWholeFile(game_.path());
}

std::vector<std::uint8_t> GameDocument::backupBytes() const {
    return qm::readWholeFile(backupPath_);
}

qm::history::History GameDocument::history() const {
    std::vector<std::uint8_t> game;
    try {
        game = gameBytes();
    } catch (const qm::FileError&) {
        // Without the game file's bytes, the entries whose outcome the history does not
        // say count as not written.
    }
    return qm::history::readHistory(historyPath_, game);
}

GameDocument::WriteResult GameDocument::write(const qm::ComputeNewBytes& compute,
                                              const Notice& notice, const Request& request) {
    const qm::ComputeNewBytes checked = [&](const std::vector<std::uint8_t>& current) {
        // Under the lock: the box the player answered may have been open for minutes.
        if (!stillAsShown(request.asShown, current))
            throw ChangedSinceShown(request.changedSinceShown);
        return compute(current);
    };
    return rewrite(
        [&](const qm::history::RewriteFn& rewriteFn, Settled* settled) {
            return qm::history::recordedRewrite(historyPath_, notice.action, checked, request.hooks,
                                                rewriteFn, nullptr, settled);
        },
        notice, request.cause, request.origin);
}

GameDocument::WriteResult GameDocument::undo(std::optional<int> entry, const QObject* origin) {
    return rewrite(
        [&](const qm::history::RewriteFn& rewriteFn, Settled* settled) {
            return qm::history::undo(historyPath_, qm::history::kEditorProgram, entry, {},
                                     rewriteFn, settled)
                .outcome;
        },
        undoNotice(QStringLiteral("undo")), Cause::Undo, origin);
}

GameDocument::WriteResult GameDocument::redo(const QObject* origin) {
    return rewrite(
        [&](const qm::history::RewriteFn& rewriteFn, Settled* settled) {
            return qm::history::redo(historyPath_, qm::history::kEditorProgram, {}, rewriteFn,
                                     settled)
                .outcome;
        },
        undoNotice(QStringLiteral("redo")), Cause::Redo, origin);
}

GameDocument::Notice GameDocument::undoNotice(const QString& what) {
    // The history's undo names its own entry; the window shows it, so no message is needed.
    return {.what = what, .done = {}, .tellInPlace = false, .action = {}};
}

GameDocument::WriteResult GameDocument::rewrite(const RecordedWrite& recorded, const Notice& notice,
                                                Cause cause, const QObject* origin) {
    if (writing_) {
        messages_.showErrorBox(kWriteUnderWay);
        return WriteResult::Failed;
    }
    // Until the views have taken in what it changed, and answered what they asked.
    const QScopedValueRollback oneAtATime(writing_, true);
    if (!game_.isOpen()) {
        messages_.showErrorBox(failureText(qm::FileError(qm::kFileNotOpen)));
        return WriteResult::Failed;
    }
    qm::RewriteOutcome outcome;
    QString lockLost;
    // A write stopped part-way before, which this one finished or rolled back first: said
    // before anything of this write's own.
    Settled settled;
    try {
        // A file another program put in place is the views' news before this write's.
        followReplacement(origin);
        outcome = recorded(heldRewrite(), &settled);
    } catch (const qm::LockLost& lost) {
        outcome = lost.outcome();
        lockLost = withFullStop(QString::fromUtf8(lost.what()));
    } catch (const std::exception& failure) {
        tellSettled(settled);
        QString text = writeFailureText(failure, game_.path(), backupPath_);
        // The entry written ahead stays in the history, to be settled by what the file
        // holds; the History window shows it before any question or message.
        tellViews([this] { emit historyChanged(); });
        readBack(cause, origin);
        if (!game_.isOpen())
            text += QStringLiteral("\n\n") + kNotOpenNow;
        messages_.showErrorBox(text);
        return WriteResult::Failed;
    }
    const bool settledFirst = settled.has_value();
    tellSettled(settled);
    if (outcome.result != qm::RewriteResult::Unchanged || settledFirst) {
        tellViews([this] { emit historyChanged(); });
        readBack(cause, origin);
    } else if (!game_.isOpen())
        tellViews([this] { emit lostFile(); });
    if (!lockLost.isEmpty()) {
        messages_.showErrorBox(lockLost + QLatin1Char(' ') + kNotOpenNow);
        return outcome.result == qm::RewriteResult::Unchanged ? WriteResult::Failed
                                                              : WriteResult::Written;
    }
    if (outcome.result == qm::RewriteResult::Unchanged)
        return WriteResult::Unchanged;
    QString done = notice.done;
    if (outcome.inPlace && notice.tellInPlace)
        done += QLatin1Char(' ') + QString::fromStdString(qm::inPlaceText(qm::Speaker::Editor));
    if (outcome.result == qm::RewriteResult::WrittenNotFlushed) {
        messages_.showErrorBox(notFlushedText(notice.what, outcome.flushError));
        return WriteResult::Written;
    }
    if (!done.isEmpty())
        messages_.showMessage(done);
    return WriteResult::Written;
}

bool GameDocument::restore(const QObject* origin) {
    if (writing_) {
        messages_.showErrorBox(kWriteUnderWay);
        return false;
    }
    // Default All works while the file is not open too, and leaves it open.
    if (!game_.isOpen())
        try {
            game_.open();
        } catch (const std::exception& failure) {
            messages_.showErrorBox(failureText(failure));
            return false;
        }
    const auto compute = [this](const std::vector<std::uint8_t>& current) {
        // A default.dat of another size is no copy of this game: never put it in place.
        return std::optional(
            qm::readCheckedBackup(backupPath_, static_cast<std::int64_t>(current.size())));
    };
    return write(compute,
                 {.what = QStringLiteral("restore"),
                  .done = {},
                  .tellInPlace = false,
                  .action = qm::history::defaultAll(qm::history::kEditorProgram)},
                 Request(Cause::DefaultAll, origin)) != WriteResult::Failed;
}

void GameDocument::readBack(Cause cause, const QObject* origin) {
    if (!game_.isOpen())
        tellViews([this] { emit lostFile(); });
    qm::statsfile::FieldSet fields;
    for (const Category* category : allCategories()) {
        std::optional<PagePart> now;
        try {
            now = gamePart(*category);
        } catch (const qm::FileError&) {
            // Unreadable now: every view of the page reads it again.
        }
        const auto& before = lastRead_[category];
        if (before && now)
            fields.insert(qm::statsfile::changedFields(*category, *before, *now));
        else if (before || now)
            for (int unit = 0; category->hasUnit(unit); ++unit)
                for (const auto& ref : qm::statsfile::fieldsOf(*category, unit))
                    fields.insert(ref);
        lastRead_[category] = std::move(now);
    }
    // After these every view reads again, whether or not a page's stretch differs.
    if (!fields.empty() || cause == Cause::DefaultAll || cause == Cause::Folder)
        tellViews([&] { emit changed(fields, cause, origin); });
}

template <class Emission> void GameDocument::tellViews(Emission&& emission) {
    // Each view catches its own failures; this is for one that does not. What it says is
    // shown, and the write it follows stays reported as done.
    runGuarded(messages_, emission);
}

void GameDocument::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&GameDocument::historyChanged))
        watchHistory();
}

void GameDocument::watchHistory() {
    if (!historyWatcher_) {
        historyWatcher_ = new QFileSystemWatcher(this);
        const auto reread = [this] {
            watchHistory();
            tellViews([this] { emit historyChanged(); });
        };
        connect(historyWatcher_, &QFileSystemWatcher::fileChanged, this, reread);
        connect(historyWatcher_, &QFileSystemWatcher::directoryChanged, this, reread);
    }
    // By its whole path: the history is named relative to the folder worked in, which
    // workIn changes; what was watched in another folder is let go.
    const QFileInfo history(toQString(historyPath_));
    const QString path = history.absoluteFilePath();
    const QString folder = history.absolutePath();
    for (const QString& watched : historyWatcher_->files() + historyWatcher_->directories())
        if (watched != path && watched != folder)
            historyWatcher_->removePath(watched);
    if (history.exists() && !historyWatcher_->files().contains(path))
        historyWatcher_->addPath(path);
    // The history file may not be there yet, or be replaced when it is cut to its cap.
    if (!historyWatcher_->directories().contains(folder))
        historyWatcher_->addPath(folder);
}
