// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_access.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "failures.h"
#include "gamefile/backup.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "gamefile/replace_file.h"
#include "gamefile/utf8_path.h"
#include "gamefile/whole_file.h"

namespace qm::cli {

namespace {

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(pathFromUtf8(path), error);
}

} // namespace

std::vector<std::uint8_t> readBytes(const std::string& path) {
    // The OS's word for it is "access denied", which sends a player to the permissions.
    if (isFolder(path))
        throw FileFailure(path + ": is a folder, not a file.");
    return namingFile(path, [&] { return readWholeFile(path); });
}

std::vector<std::uint8_t> readBackup(const std::string& backupPath) {
    if (!fileExists(backupPath))
        throw FileFailure(backupPath + ": File not found. Start the editor once, or run import, "
                                       "to make it.");
    return readBytes(backupPath);
}

void makeBackupIfMissing(const std::string& gamePath, const std::string& backupPath) {
    namingFile(backupPath, [&] { qm::makeBackupIfMissing(gamePath, backupPath); });
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(pathFromUtf8(a), pathFromUtf8(b), error) && !error;
}

void writeTextFile(const std::string& path, std::string_view text) {
    if (isFolder(path))
        throw FileFailure(path + ": is a folder, not a file.");
    std::error_code error;
    const auto status = std::filesystem::status(pathFromUtf8(path), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status)) {
        // Replacing a pipe or a device by a regular file would take it away from whoever
        // reads it.
        std::ofstream out(pathFromUtf8(path), std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out.flush())
            throw FileFailure(path + ": cannot write to it.");
        return;
    }
    // All at once, as the game file: a failure leaves no half-written file behind, and
    // an earlier file of that name intact.
    namingFile(path, [&] {
        replaceFileContents(
            path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    });
}

void changeDirectory(const std::string& dir) {
    namingFile(dir, [&] {
        std::error_code error;
        std::filesystem::current_path(pathFromUtf8(dir), error);
        // The error's number is the system's own kind (errno or a Windows code): compared
        // by meaning, it reads the same on both.
        if (error == std::errc::no_such_file_or_directory)
            throw FileError(kFileNotFound);
        if (error == std::errc::permission_denied)
            throw FileError(kFileAccessDenied);
        // Windows reports a file here under several numbers; asked directly, it is one.
        std::error_code typeError;
        if (error == std::errc::not_a_directory ||
            (error && std::filesystem::is_regular_file(pathFromUtf8(dir), typeError)))
            throw FileFailure(dir + ": is not a folder.");
        if (error)
            throw FileError(unmappedOsError(error.value()));
    });
}

GameFileLock::GameFileLock(const std::string& path) : path_(path) {
    if (isFolder(path))
        throw FileFailure(path + ": is a folder, not a file.");
    try {
        use_.emplace(path);
    } catch (const FileInUse& inUse) {
        if (inUse.byRewrite())
            throw FileFailure(path + ": Another quartermaster-cli is changing the game file. Try "
                                     "again when it is done; nothing was changed.");
        throw FileFailure(path + ": The game file is open in the editor. Close it there first; "
                                 "nothing was changed.");
    } catch (const FileKeptChanging&) {
        throw FileFailure(path + ": The game file changed while it was being read; nothing was "
                                 "changed.");
    } catch (const FileError& error) {
        throw FileFailure(fileFailureText(path, error));
    }
}

void GameFileLock::replaceContents(std::span<const std::uint8_t> bytes, std::ostream& notes) {
    // Windows refuses to rename over an open file, ours included. Letting go first is
    // safe there: should the editor open the file in between, its handle makes the
    // rename fail and the file keeps its content.
    const auto letGo = [this] {
#ifdef _WIN32
        use_.reset();
#endif
    };
    bool replaced = false;
    namingFile(path_, [&] {
        try {
            replaced = replaceFileKeepingIdentity(path_, bytes, letGo);
        } catch (const FolderNotFlushed& error) {
            throw FileFailure(path_ +
                              ": The change is in place, but the folder could not be flushed "
                              "to disk: " +
                              errorWords(error) + ".");
        }
    });
    if (replaced)
        return;
    notes << "Note: " << path_
          << " has a second name (hard link) or an owner a new file could not get; its bytes "
             "are changed in place instead.\n";
    namingFile(path_, [&] {
        const auto current = readWholeFile(path_);
        if (current.size() != bytes.size())
            throw FileError(kReadBeyondEndOfFile);
        for (std::size_t at = 0; at < bytes.size();) {
            if (current[at] == bytes[at]) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < bytes.size() && current[end] != bytes[end])
                ++end;
            use_->writeAt(static_cast<std::int64_t>(at), bytes.subspan(at, end - at));
            at = end;
        }
        use_->flush();
    });
}

} // namespace qm::cli
