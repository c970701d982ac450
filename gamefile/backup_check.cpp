// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "backup_check.h"

#include <utility>

#include "backup.h"
#include "file_error.h"
#include "platform.h"
#include "temp_copy.h"
#include "utf8_path.h"

namespace qm {

namespace {

// Judges whether a backup fits the game file by size alone and reads it whole when it does. Both
// public functions go through openChecked, which reports a missing file or a different size as
// BackupUnfit and otherwise leaves the backup open for reading; failed platform calls surface as
// FileError. The contents are not compared.
std::string unfitText(const std::string& backupPath, std::optional<std::int64_t> backupSize,
                      std::int64_t gameSize) {
    const std::string name = utf8Of(pathFromUtf8(backupPath).filename());
    if (!backupSize)
        return name + " is missing";
    return name + " has " + std::to_string(*backupSize) + " bytes where the game file has " +
           std::to_string(gameSize) + ": it is not a copy of this game file";
}

std::int64_t sizeOf(os::Handle file) {
    std::int64_t size = 0;
    throwIfFailed(os::fileSize(file, size));
    return size;
}

// The backup opened for reading, once it has `gameSize` bytes.
void openChecked(detail::ReadHandle& backup, const std::string& backupPath, std::int64_t gameSize) {
    // Tested before opening, so that a missing backup, or a folder under its name, gives
    // BackupUnfit without a size instead of a FileError.
    if (!fileExists(backupPath))
        throw BackupUnfit(backupPath, std::nullopt, gameSize);
    throwIfFailed(os::openForReading(backupPath, backup.get()));
    if (const std::int64_t size = sizeOf(backup.get()); size != gameSize)
        throw BackupUnfit(backupPath, size, gameSize);
}

} // namespace

BackupUnfit::BackupUnfit(std::string backupPath, std::optional<std::int64_t> backupSize,
                         std::int64_t gameSize)
    : std::runtime_error(unfitText(backupPath, backupSize, gameSize)),
      backupPath_(std::move(backupPath)), backupSize_(backupSize), gameSize_(gameSize) {}

std::vector<std::uint8_t> readCheckedBackup(const std::string& backupPath, std::int64_t gameSize) {
    detail::ReadHandle backup;
    openChecked(backup, backupPath, gameSize);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(gameSize));
    std::size_t filled = 0;
    // One read may give less than was asked: with 702464 bytes wanted and 700000 given, the next
    // asks for the last 2464. Bytes added to the file after the size check are not read.
    while (filled < bytes.size()) {
        std::size_t done = 0;
        throwIfFailed(os::read(backup.get(), bytes.data() + filled, bytes.size() - filled, done));
        // Shortened while it was read: as short a file as the check would have found.
        if (done == 0)
            throw BackupUnfit(backupPath, static_cast<std::int64_t>(filled), gameSize);
        filled += done;
    }
    return bytes;
}

// Opens the game file only for its present size; the backup is opened and measured, but none of it
// is read.
void checkBackup(const std::string& backupPath, const std::string& gamePath) {
    detail::ReadHandle game;
    throwIfFailed(os::openForReading(gamePath, game.get()));
    const std::int64_t gameSize = sizeOf(game.get());
    detail::ReadHandle backup;
    openChecked(backup, backupPath, gameSize);
}

} // namespace qm
