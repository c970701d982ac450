// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_access.h"

#include <filesystem>
#include <span>

#include "failures.h"
#include "gamefile/backup_check.h"
#include "gamefile/file_error.h"
#include "gamefile/output_file.h"
#include "gamefile/utf8_path.h"
#include "gamefile/whole_file.h"

namespace qm::cli {

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(pathFromUtf8(path), error);
}

std::vector<std::uint8_t> readBytes(const std::string& path) {
    // The OS's word for it is "access denied", which sends a player to the permissions.
    if (isFolder(path))
        throw FileFailure(path + ": is a folder, not a file.");
    return namingFile(path, [&] { return readWholeFile(path); });
}

std::vector<std::uint8_t> readBackup(const std::string& backupPath, std::size_t gameSize) {
    if (isFolder(backupPath))
        throw FileFailure(backupPath + ": is a folder, not a file.");
    try {
        return namingFile(backupPath, [&] {
            return readCheckedBackup(backupPath, static_cast<std::int64_t>(gameSize));
        });
    } catch (const BackupUnfit& unfit) {
        if (unfit.missing())
            throw FileFailure(std::string(unfit.what()) +
                              ". Start the editor once, or run import, to make it.");
        throw FileFailure(std::string(unfit.what()) + "; nothing was written.");
    }
}

void writeTextFile(const std::string& path, std::string_view text) {
    try {
        namingFile(path, [&] {
            writeOutputFile(
                path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                Streams::WriteInto);
        });
    } catch (const OutputRefused& refused) {
        // export has refused the game's own files before it began.
        throw FileFailure(path + (refused.why() == OutputRefusal::Folder
                                      ? ": is a folder, not a file."
                                      : ": must not take an output."));
    } catch (const StreamNotWritten&) {
        throw FileFailure(path + ": cannot write to it.");
    }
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

} // namespace qm::cli
