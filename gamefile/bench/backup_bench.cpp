// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one first-run backup or one restore, for timing from outside.
// Usage: backup_bench backup|restore GAME BACKUP
#include <cstring>
#include <iostream>

#include "gamefile/backup.h"
#include "gamefile/file_error.h"
#include "gamefile/game_file.h"

int main(int argc, char** argv) {
    if (argc != 4 ||
        (std::strcmp(argv[1], "backup") != 0 && std::strcmp(argv[1], "restore") != 0)) {
        std::cerr << "usage: backup_bench backup|restore GAME BACKUP\n";
        return 2;
    }
    try {
        if (std::strcmp(argv[1], "backup") == 0) {
            qm::makeBackup(argv[2], argv[3]);
        } else {
            qm::GameFile game(argv[2]);
            game.open();
            qm::restoreBackup(game, argv[3]);
        }
    } catch (const qm::FileError& error) {
        std::cerr << "backup_bench: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
