// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "game_rewrite.h"

namespace qm {

class GameFile;

// True only for a regular file: a folder with the name counts as missing.
bool fileExists(const std::string& path);

// Copies the game file to backupPath through a temporary file that is published only
// when complete, never replacing a backup that appeared meanwhile. On failure no
// backup and no temporary file remain. Throws FileError.
void makeBackup(const std::string& gamePath, const std::string& backupPath);

// The first-run backup: makes it only when there is none, since an existing backup
// holds the original bytes and is never touched again. Throws FileError.
void makeBackupIfMissing(const std::string& gamePath, const std::string& backupPath);

// Puts the backup's bytes in place of the game file, the editor's open `game`, through
// its rewrite (rewriteGameFile with `game`): under the exclusive lock, keeping a hard
// link and the owner, with `game` holding the restored file afterwards. The backup must
// have the game file's size (readCheckedBackup): otherwise it throws BackupUnfit with
// nothing written. Throws as that rewrite does; the game file is wholly old or wholly
// the backup's.
RewriteOutcome restoreBackup(GameFile& game, const std::string& backupPath);

} // namespace qm
