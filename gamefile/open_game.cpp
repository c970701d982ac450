// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "open_game.h"

#include "backup.h"
#include "game_file.h"
#include "stale_temps.h"

namespace qm {

OpenOutcome openGameAndBackup(GameFile& game, const std::string& backupPath) {
    if (!fileExists(game.path()))
        return OpenOutcome::GameMissing;
    // What runs killed during a backup or restore left behind.
    removeStaleTemporariesOfGame(game.path(), backupPath);
    game.open();
    makeBackupIfMissing(game.path(), backupPath);
    return OpenOutcome::Opened;
}

} // namespace qm
