// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "output_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "game_files.h"
#include "platform.h"
#include "replace_file.h"
#include "utf8_path.h"

namespace qm {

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

bool isFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(pathFromUtf8(path), error);
}

// A name that holds something other than a file or a folder: a pipe, a terminal, a device.
bool isStream(const std::string& path) {
    std::error_code error;
    const auto status = fs::status(pathFromUtf8(path), error);
    return !error && fs::exists(status) && !fs::is_regular_file(status) &&
           !fs::is_directory(status);
}

} // namespace

GamesOwnFile gamesOwnFile(const std::string& path) {
    if (path.empty())
        return GamesOwnFile::None;
    for (const auto& [name, file] : {std::pair{kGameFileName, GamesOwnFile::Game},
                                     std::pair{kBackupFileName, GamesOwnFile::Backup},
                                     std::pair{kHistoryFileName, GamesOwnFile::History}})
        if (sameFile(path, name) || namesInCurrentFolder(path, name))
            return file;
    return GamesOwnFile::None;
}

bool isAHistoryFile(const std::string& path) {
    const auto lowered = [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name;
    };
    return lowered(utf8Of(pathFromUtf8(path).filename())) == lowered(kHistoryFileName) ||
           gamesOwnFile(path) == GamesOwnFile::History;
}

OutputRefusal outputRefusal(const std::string& path, Streams streams) {
    if (gamesOwnFile(path) != GamesOwnFile::None)
        return OutputRefusal::GamesOwn;
    if (isFolder(path))
        return OutputRefusal::Folder;
    if (streams == Streams::Refuse && isStream(path))
        return OutputRefusal::Stream;
    return OutputRefusal::None;
}

void writeOutputFile(const std::string& path, std::span<const std::uint8_t> bytes,
                     Streams streams) {
    if (const OutputRefusal why = outputRefusal(path, streams); why != OutputRefusal::None)
        throw OutputRefused(why, gamesOwnFile(path));
    if (isStream(path)) {
        std::ofstream out(pathFromUtf8(path), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            throw StreamNotWritten();
        return;
    }
    replaceFileContents(path, bytes);
}

} // namespace qm
