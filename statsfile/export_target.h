// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace qm::statsfile {

// Whether `path` (UTF-8) reaches the same existing file as the game file or its backup in
// the current folder: under that name, another one, a symbolic link or a hard link. An
// export must not put its text in place of either: the backup is the player's only copy
// of the original bytes.
bool isGameOrBackup(const std::string& path);

} // namespace qm::statsfile
