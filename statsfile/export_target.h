// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qm::statsfile {

// Whether `path` (UTF-8) is the game file or its backup in the current folder: it reaches
// the same existing file (under that name, another one, a symbolic link or a hard link),
// or names either in the current folder, even when there is no such file yet. An export
// must not put its text in place of either, nor take the backup's name before the backup
// is made: the backup is the player's only copy of the original bytes.
bool isGameOrBackup(const std::string& path);

} // namespace qm::statsfile
