// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "open_game.h"

#include "backup.h"
#include "backup_check.h"
#include "file_error.h"
#include "game_file.h"
#include "stale_temps.h"

namespace qm {

OpenResult openGameAndBackup(GameFile& game, const std::string& backupPath) {
    // What runs killed during a backup or rewrite left behind; first, since such a run may
    // have left the game file aside, under another name.
    removeStaleTemporariesOfGame(game.path(), backupPath);
    if (!fileExists(game.path()))
        return {};
    game.open();
    if (!fileExists(backupPath)) {
        makeBackup(game.path(), backupPath);
        return {.outcome = OpenOutcome::Opened, .unfitBackup = std::nullopt};
    }
    try {
        checkBackup(backupPath, game.path());
    } catch (const BackupUnfit& unfit) {
        return {.outcome = OpenOutcome::Opened, .unfitBackup = unfit};
    } catch (const FileError&) {
        // A backup whose size cannot be had now is checked again where it is used; the
        // game file is open all the same.
    }
    return {.outcome = OpenOutcome::Opened, .unfitBackup = std::nullopt};
}

} // namespace qm
