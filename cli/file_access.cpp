#include "file_access.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "failures.h"
#include "gamefile/backup.h"
#include "gamefile/errno_map.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"

namespace qm::cli {

std::vector<std::uint8_t> readBytes(const std::string& path) {
    return namingFile(path, [&] {
        os::Handle handle = os::kNoHandle;
        throwIfFailed(os::openForReading(path, handle));
        std::vector<std::uint8_t> bytes;
        std::uint8_t buffer[1 << 16];
        for (;;) {
            std::size_t done = 0;
            if (int result = os::read(handle, buffer, sizeof buffer, done)) {
                os::close(handle);
                throw FileError(result);
            }
            if (done == 0)
                break;
            bytes.insert(bytes.end(), buffer, buffer + done);
        }
        os::close(handle);
        return bytes;
    });
}

void replaceBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    namingFile(path, [&] {
        os::Handle handle = os::kNoHandle;
        throwIfFailed(os::openExisting(path, handle));
        std::size_t done = 0;
        int result = os::write(handle, bytes.data(), bytes.size(), done);
        os::close(handle);
        throwIfFailed(result);
    });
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

GameFileLock::GameFileLock(const std::string& path) {
    namingFile(path, [&] {
        os::Handle handle = os::kNoHandle;
        throwIfFailed(os::openExisting(path, handle));
        os::close(handle);
    });
}

} // namespace qm::cli
