// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_target.h"

#include "gamefile/game_files.h"
#include "gamefile/platform.h"

namespace qm::statsfile {

namespace {

// Whether both names reach the same existing file; false when either is missing, or
// when the OS cannot say.
bool sameFile(const std::string& a, const std::string& b) {
    bool same = false;
    return os::sameFile(a, b, same) == 0 && same;
}

} // namespace

bool isGameOrBackup(const std::string& path) {
    return sameFile(path, kGameFileName) || sameFile(path, kBackupFileName);
}

} // namespace qm::statsfile
