// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/document/unit_values.h"
#include "gamefile/game_file.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/open_game.h"
#include "history/actions.h"
#include "history/recorded_rewrite.h"
#include "stats/category.h"
#include "statsfile/field_set.h"
#include "statsfile/page_part.h"

class Messages;

// The open game: the game file with its lock, its backup, the pages' stretches of it as
// last read, and every write. The pages, their markers and the units tables are views:
// they read through it and are told through `changed` what a write changed; none of
// them writes the file itself.
class GameDocument final : public QObject {
    Q_OBJECT
public:
    // Why the file's bytes changed.
    enum class Cause {
        Write,   // a write of ours put new bytes in place
        Restore, // Default All put the backup's bytes in place
        Failure, // a write failed part-way, or after its bytes were in place
        Folder,  // another game's folder is worked in: its file, read anew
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

    GameDocument(Messages& messages, std::string gamePath, std::string backupPath,
                 std::string historyPath, QObject* parent = nullptr);

    const std::string& gamePath() const { return game_.path(); }
    const std::string& backupPath() const { return backupPath_; }
    const std::string& historyPath() const { return historyPath_; }
    bool isOpen() const { return game_.isOpen(); }
    // The pages' loads read field by field through it.
    qm::GameFile& file() { return game_; }

    // The open procedure: opens the game file and makes the backup when there is none.
    // Throws FileError for a failed step; nothing is undone.
    qm::OpenResult open();
    void close();
    // Works in another game's folder: the game file here is given up (open() opens the
    // other), and every view is told what the other folder's file holds. Throws
    // std::runtime_error, with nothing changed, when the folder cannot be entered.
    void workIn(const QString& folder);

    enum class WriteResult {
        Failed,    // the player was told why
        Unchanged, // the file already held the bytes
        Written,   // the new bytes are in place
    };
    // Every change of the game file's bytes: `compute` is given the file's bytes under
    // the rewrite's lock and returns the new ones. The player is told the outcome; every
    // view is told what changed, on success and on a failure that left the file changed.
    WriteResult write(const qm::ComputeNewBytes& compute, const Notice& notice,
                      const qm::RewriteHooks& hooks = {});

    // Default All: the backup's bytes over the game file, through write(); false when it
    // failed and the player was told why.
    bool restore();

    // Undoes entry `entry` of the history, or the newest write not undone yet; redo takes
    // back the newest undo. Written and told as write() does: a refused undo writes
    // nothing and the player is told which field changed since.
    WriteResult undo(std::optional<int> entry = std::nullopt);
    WriteResult redo();
    // What undo() and redo() would take back now, as the history names the entry: "SAVE of
    // \"Vehicles: Mammoth Tank\""; nothing when there is none. An entry they would refuse
    // (a field changed since) is named too: the refusal then says why.
    std::optional<std::string> nextUndo() const;
    std::optional<std::string> nextRedo() const;

    // default.dat is there and of the game file's size, so a restore or a diff can use it.
    bool hasTrustedBackup() const;

    // The unit's values in default.dat; nothing when there is no backup to trust.
    std::optional<UnitValues> defaults(const qm::stats::Category& category, int unit) const;
    // The same, but a backup that cannot be trusted throws BackupUnfit, which says why.
    std::optional<UnitValues> checkedDefaults(const qm::stats::Category& category, int unit) const;
    // The page's stretch of the game file, and of the backup when it can be trusted.
    qm::statsfile::PagePart gamePart(const qm::stats::Category& category) const;
    std::optional<qm::statsfile::PagePart> backupPart(const qm::stats::Category& category) const;

signals:
    // The file's bytes changed: `fields` names every field whose stored value differs from
    // the one last read.
    void changed(const qm::statsfile::FieldSet& fields, GameDocument::Cause cause);
    // The file is no longer open after a write; what the views show may not be the
    // file's, so nothing of it may be saved back.
    void lostFile();

private:
    WriteResult write(const qm::ComputeNewBytes& compute, const Notice& notice,
                      const qm::RewriteHooks& hooks, Cause cause);
    // One recorded write: given the document's guarded rewrite, runs it through the history.
    using RecordedWrite =
        std::function<qm::RewriteOutcome(const qm::history::RewriteFn& rewriteFn)>;
    // Gives up the shared lock for the rewrite, takes it again after, and tells the player
    // and the views what came of it.
    WriteResult rewrite(const RecordedWrite& recorded, const Notice& notice, Cause cause);
    static Notice undoNotice(const QString& what);
    // Reads the pages' stretches again and tells the views what differs.
    void readBack(Cause cause);

    Messages& messages_;
    qm::GameFile game_;
    std::string backupPath_;
    std::string historyPath_;
    // Each page's stretch as last read; none for a stretch the file could not give.
    std::map<const qm::stats::Category*, std::optional<qm::statsfile::PagePart>> lastRead_;
};

Q_DECLARE_METATYPE(qm::statsfile::FieldSet)
