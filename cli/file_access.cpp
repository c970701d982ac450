#include "file_access.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "failures.h"
#include "gamefile/backup.h"
#include "gamefile/errno_map.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "gamefile/replace_file.h"
#include "gamefile/stale_temps.h"
#include "gamefile/whole_file.h"

namespace qm::cli {

std::vector<std::uint8_t> readBytes(const std::string& path) {
    return namingFile(path, [&] { return readWholeFile(path); });
}

void removeLeftovers(const std::string& gamePath, const std::string& backupPath) {
    removeStaleTemporaries(backupPath);
    removeStaleTemporaries(gamePath);
    // A link's target is replaced, so its temporary files lie beside the target.
    std::string target;
    if (os::resolveLink(gamePath, target) == 0 && target != gamePath)
        removeStaleTemporaries(target);
}

void makeBackupIfMissing(const std::string& gamePath, const std::string& backupPath) {
    namingFile(backupPath, [&] {
        if (!fileExists(backupPath))
            makeBackup(gamePath, backupPath);
    });
}

void writeTextFile(const std::string& path, std::string_view text) {
    namingFile(path, [&] {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            throw FileError(os::translateErrno(errno));
        const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        const int writeError = errno;
        if (std::fclose(file) != 0 || !written) {
            const int code = written ? errno : writeError;
            std::remove(path.c_str());
            throw FileError(os::translateErrno(code));
        }
    });
}

void changeDirectory(const std::string& dir) {
    namingFile(dir, [&] {
        std::error_code error;
        std::filesystem::current_path(dir, error);
        if (error)
            throw FileError(os::translateErrno(error.value()));
    });
}

GameFileLock::GameFileLock(const std::string& path) : path_(path) {
    try {
        use_.emplace(path);
    } catch (const FileInUse&) {
        throw FileFailure(path + ": The game file is open in the editor. Close it there first; "
                                 "nothing was changed.");
    } catch (const FileError& error) {
        throw FileFailure(path + ": " + error.what() + ".");
    }
}

void GameFileLock::replaceContents(std::span<const std::uint8_t> bytes) {
#ifdef _WIN32
    // Windows refuses to rename over an open file, ours included. Letting go first is
    // safe there: should the editor open the file in between, its handle makes the
    // rename fail and the file keeps its content.
    use_.reset();
#endif
    namingFile(path_, [&] { replaceFileContents(path_, bytes); });
}

} // namespace qm::cli
