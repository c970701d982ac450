// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_target.h"

#include <filesystem>
#include <system_error>

#include "gamefile/game_files.h"
#include "gamefile/utf8_path.h"

namespace qm::statsfile {

namespace {

// Whether both names reach the same existing file; false when either is missing.
bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(pathFromUtf8(a), pathFromUtf8(b), error) && !error;
}

} // namespace

bool isGameOrBackup(const std::string& path) {
    return sameFile(path, kGameFileName) || sameFile(path, kBackupFileName);
}

} // namespace qm::statsfile
