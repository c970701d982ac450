// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gamefile/game_file.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/open_game.h"
#include "history/actions.h"
#include "history/history_entry.h"
#include "history/recorded_rewrite.h"
#include "history/settlement.h"
#include "stats/category.h"
#include "stats/page_view.h"
#include "stats/stored_values.h"
#include "statsfile/change_set.h"
#include "statsfile/field_set.h"
#include "statsfile/page_part.h"

class Messages;
class QFileSystemWatcher;

// The open game: the game file with its lock, its backup, its history and the pages'
// stretches of it as last read, and every write. It alone holds the file. The pages, their
// markers, the units tables, the chart and the History window are views: they read through
// it, ask it to write, and are told through `changed` and `historyChanged` what changed;
// none of them opens or writes the file itself.
//
// Owned by main() (a test builds its own), it outlives every window that holds it.
//
// How a view works with it:
// - Reading: `loadRecord` and `unitValues` read through the open file, field by field, as
//   the pages' loads do; `gamePart`, `backupPart`, `defaults`, `gameBytes`, `backupBytes`
//   and `history` read the named files. The reads through the open file first follow a
//   file that another program put in place under the game's name (followReplacement).
// - Writing: `write`, `restore`, `undo` and `redo`, each given the view that asks (its
//   origin), which `changed` names back, so that a view tells its own write from another's
//   without a flag of its own.
// - Its error contract: a write never throws. It tells the player every failure itself (in
//   the error box: a closed file, a refusal, a failed step) and returns the outcome; a
//   caller only decides what to do next by the WriteResult.
// - The views' reactions: each view's slot for `changed`, `lostFile` and `historyChanged`
//   catches its own failures (runGuarded); whatever escapes one all the same is shown once
//   here, and the write still counts as done.
// - One write at a time: a write asked for while another runs (from a question that write
//   asked, in a view's reaction to it) is refused and said so, never run.
class GameDocument final : public QObject {
    Q_OBJECT
public:
    // Why the file's bytes changed.
    enum class Cause {
        Save,       // a page's SAVE
        Import,     // a stats file imported (a dropped one too)
        TableSave,  // a units table's Save
        Undo,       // an entry of the history taken back
        Redo,       // an undo taken back
        DefaultAll, // the backup's bytes put over the game file
        Outside,    // another program put a new file in place under the game's name
        Folder,     // another game's folder is worked in: its file, read anew
    };
    Q_ENUM(Cause)

    // What the player is told of a write.
    struct Notice {
        QString what; // names the change in messages: "import", "save"
        QString done; // the message once the new bytes are in place; none when empty
        // Whether to say that the bytes were changed in the file itself (hard link).
        bool tellInPlace = true;
        // How the history beside the game names the write.
        qm::history::Action action;
    };

    // Who asks for a write, why, and what the player was shown before asking.
    struct Request {
        Request(Cause why, const QObject* asker) : cause(why), origin(asker) {}

        Cause cause;
        // The view that asks; `changed` names it back. None for no view in particular.
        const QObject* origin;
        // "Is the file still what was shown": the stored values the change was made
        // against, each change's `before` (an import's preview, a table's cells). Checked
        // under the rewrite's lock; any that the file no longer holds refuses the write,
        // with nothing written, and the player is told `changedSinceShown`.
        std::vector<qm::statsfile::Change> asShown;
        QString changedSinceShown;
        qm::RewriteHooks hooks;
    };

    GameDocument(Messages& messages, std::string gamePath, std::string backupPath,
                 std::string historyPath, QObject* parent = nullptr);
    ~GameDocument() override;

    const std::string& gamePath() const { return game_.path(); }
    const std::string& backupPath() const { return backupPath_; }
    const std::string& historyPath() const { return historyPath_; }
    bool isOpen() const { return game_.isOpen(); }
    // Whether a write is under way (a question it asked may be open).
    bool isWriting() const { return writing_; }

    // The open procedure: opens the game file and makes the backup when there is none. A
    // write that the history's newest entry says the file holds only part of (stopped
    // part-way) is then settled, and the player told in one message. Throws FileError for
    // a failed step; nothing is undone. Refused (a throw) while a write is under way, as a
    // second write is.
    qm::OpenResult open();
    void close();
    // Works in another game's folder: the game file here is given up (open() opens the
    // other), and every view is told what the other folder's file and history hold.
    // Throws std::runtime_error, with nothing changed, when the folder cannot be entered
    // or a write is under way.
    void workIn(const QString& folder);

    // --- Reading -------------------------------------------------------------------------

    // When another program has put a new file in place under the game's name, opens that
    // one under the shared lock as open() does, reads the pages' stretches of it anew and
    // tells the views what differs (Cause::Outside, with `origin` the view whose read or
    // write found it). Throws FileError when the name holds nothing that can be opened,
    // FileInUse when the lock cannot be had; the file is then not open. Nothing happens
    // while the file is not open.
    void followReplacement(const QObject* origin = nullptr);
    // One unit's record read field by field into `page` by the record transfer,
    // after following a replaced file. Throws FileError, with the fields before the failing
    // one shown.
    void loadRecord(const qm::stats::Category& category, std::span<const std::int32_t> offsets,
                    qm::stats::PageView& page, const QObject* origin);
    // One unit's stored values, from the open file. Throws FileError.
    qm::stats::UnitValues unitValues(const qm::stats::Category& category, int unit,
                                     const QObject* origin);
    // The unit's values in default.dat; nothing when there is no backup to trust.
    std::optional<qm::stats::UnitValues> defaults(const qm::stats::Category& category,
                                                  int unit) const;
    // The same, but a backup that cannot be trusted throws BackupUnfit, which says why.
    std::optional<qm::stats::UnitValues> checkedDefaults(const qm::stats::Category& category,
                                                         int unit) const;
    // The page's stretch of the game file, and of the backup when it can be trusted.
    qm::statsfile::PagePart gamePart(const qm::stats::Category& category) const;
    std::optional<qm::statsfile::PagePart> backupPart(const qm::stats::Category& category) const;
    // Every byte of the game file, and of the backup. Throw FileError.
    std::vector<std::uint8_t> gameBytes() const;
    std::vector<std::uint8_t> backupBytes() const;
    // The history beside the game, its entries settled against the game file's bytes (an
    // unreadable game file settles none). Throws FileError when the history cannot be read.
    qm::history::History history() const;

    // --- Writing (see the error contract above) -----------------------------------------

    enum class WriteResult {
        Failed,    // nothing was written, or not all of it; the player was told why
        Unchanged, // the file already held the bytes
        Written,   // the new bytes are in place
    };
    // Every change of the game file's bytes: `compute` is given the file's bytes under
    // the rewrite's lock and returns the new ones (a throw from it refuses the write, and
    // its text is what the player is told). The player is told the outcome; every view is
    // told what changed, on success and on a failure that left the file changed.
    WriteResult write(const qm::ComputeNewBytes& compute, const Notice& notice,
                      const Request& request);

    // Default All: the backup's bytes over the game file, opened first when it is not
    // open; false when it failed and the player was told why.
    bool restore(const QObject* origin = nullptr);

    // Undoes entry `entry` of the history, or the newest write not undone yet; redo takes
    // back the newest undo. Written and told as write() does: a refused undo writes
    // nothing and the player is told which field changed since.
    WriteResult undo(std::optional<int> entry = std::nullopt, const QObject* origin = nullptr);
    WriteResult redo(const QObject* origin = nullptr);
    // What undo() and redo() would take back now, as the history names the entry: "SAVE of
    // \"Vehicles: Mammoth Tank\""; nothing when there is none. An entry they would refuse
    // (a field changed since) is named too: the refusal then says why.
    std::optional<std::string> nextUndo() const;
    std::optional<std::string> nextRedo() const;
    // default.dat is there and of the game file's size, so a restore or a diff can use it.
    bool hasTrustedBackup() const;

signals:
    // The file's bytes changed: `fields` names every field whose stored value differs from
    // the one last read; `cause` says why, `origin` which view asked (none when none did).
    // Default All is told even when no field differs.
    void changed(const qm::statsfile::FieldSet& fields, GameDocument::Cause cause,
                 const QObject* origin);
    // The file is no longer open after a write or a replacement it could not follow; what
    // the views show may not be the file's, so nothing of it may be saved back.
    void lostFile();
    // The history beside the game may hold other entries: once a write, undo or redo of
    // ours has gone through it (before `changed` and any message, whether or not the write
    // succeeded), and whenever the history file or its folder changes on disk (the CLI
    // writes it too). The file is watched only while something listens.
    void historyChanged();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    // What a write settled first, if anything (see history/settlement.h).
    using Settled = std::optional<qm::history::Settlement>;
    // One recorded write: given the document's guarded rewrite, runs it through the history.
    using RecordedWrite = std::function<qm::RewriteOutcome(const qm::history::RewriteFn& rewriteFn,
                                                           Settled* settled)>;
    // The guarded rewrite of the file the document holds.
    qm::history::RewriteFn heldRewrite();
    // Before anything else is done with a file just opened: a write of its history's that
    // it holds only part of is finished or rolled back, and the player told so.
    void settleOpened();
    // Tells the player once what was settled.
    void tellSettled(Settled& settled);
    // Refuses a second write, gives up the shared lock for the rewrite, takes it again
    // after, and tells the player and the views what came of it.
    WriteResult rewrite(const RecordedWrite& recorded, const Notice& notice, Cause cause,
                        const QObject* origin);
    static Notice undoNotice(const QString& what);
    // Reads the pages' stretches again and tells the views what differs.
    void readBack(Cause cause, const QObject* origin);
    // Runs a signal's emission; what a view lets escape is shown once, and goes no further.
    template <class Emission> void tellViews(Emission&& emission);
    // Watches the history file, and its folder for the file to appear or be replaced.
    void watchHistory();

    Messages& messages_;
    qm::GameFile game_;
    std::string backupPath_;
    std::string historyPath_;
    // Each page's stretch as last read; none for a stretch the file could not give.
    std::map<const qm::stats::Category*, std::optional<qm::statsfile::PagePart>> lastRead_;
    QFileSystemWatcher* historyWatcher_ = nullptr;
    bool writing_ = false;
};

Q_DECLARE_METATYPE(qm::statsfile::FieldSet)
