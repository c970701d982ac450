// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "export_target.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "gamefile/game_files.h"
#include "gamefile/platform.h"
#include "gamefile/utf8_path.h"

namespace qm::statsfile {

namespace {

namespace fs = std::filesystem;

// Whether both names reach the same existing file; false when either is missing, or
// when the OS cannot say.
bool sameFile(const std::string& a, const std::string& b) {
    bool same = false;
    return os::sameFile(a, b, same) == 0 && same;
}

// Where a write to `path` lands: through any symbolic links, a dangling one too, since
// writing through it makes its target.
fs::path writtenPath(fs::path path) {
    constexpr int kMostLinks = 40;
    for (int i = 0; i < kMostLinks; ++i) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)) || error)
            break;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// A file name as the file system compares it.
std::string comparedName(std::string name) {
#ifdef _WIN32
    // Windows ignores letter case, and drops dots and blanks at a name's end.
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
#endif
    return name;
}

// Whether `path` names the current folder's file `name`, whether or not it exists yet.
bool namesInCurrentFolder(const std::string& path, const std::string& name) {
    const fs::path written = writtenPath(pathFromUtf8(path));
    if (comparedName(utf8Of(written.filename())) != comparedName(name))
        return false;
    const fs::path folder = written.parent_path();
    return folder.empty() || sameFile(utf8Of(folder), ".");
}

} // namespace

bool isGameOrBackup(const std::string& path) {
    if (path.empty())
        return false;
    for (const std::string& name : {kGameFileName, kBackupFileName})
        if (sameFile(path, name) || namesInCurrentFolder(path, name))
            return true;
    return false;
}

} // namespace qm::statsfile
