// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "backup_check.h"

namespace qm {

class GameFile;

enum class OpenOutcome { GameMissing, Opened };

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::GameMissing;
    // With Opened: a backup that was there already but has another size than the game
    // file. It is left as it is, never replaced; what() says what is wrong with it.
    std::optional<BackupUnfit> unfitBackup;

    // Callers that ask only whether the game file was found compare with OpenOutcome.
    operator OpenOutcome() const noexcept { return outcome; }
};

// The start-up check, also run by "&Open": opens the game file and makes the backup
// when there is none. Throws FileError for a failed step; nothing is undone.
OpenResult openGameAndBackup(GameFile& game, const std::string& backupPath);

} // namespace qm
