// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qm {

class GameFile;

enum class OpenOutcome { GameMissing, Opened };

// The start-up check, also run by "&Open": opens the game file and makes the backup
// when there is none. Throws FileError for a failed step; nothing is undone.
OpenOutcome openGameAndBackup(GameFile& game, const std::string& backupPath);

} // namespace qm
