// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qm {

// The backup cannot stand for the game file's original bytes: it is missing, or it has
// another size than the game file, as when something else was saved under its name.
// what() names the backup by its file name and says what is wrong, without a full stop:
// "default.dat is missing", "default.dat has 14212 bytes where the game file has 702464:
// it is not a copy of this game file".
class BackupUnfit : public std::runtime_error {
public:
    // `backupSize` is empty when there is no backup.
    BackupUnfit(std::string backupPath, std::optional<std::int64_t> backupSize,
                std::int64_t gameSize);
    const std::string& backupPath() const noexcept { return backupPath_; }
    bool missing() const noexcept { return !backupSize_; }
    std::optional<std::int64_t> backupSize() const noexcept { return backupSize_; }
    std::int64_t gameSize() const noexcept { return gameSize_; }

private:
    std::string backupPath_;
    std::optional<std::int64_t> backupSize_;
    std::int64_t gameSize_;
};

// The backup's bytes, read only when it has the game file's size, `gameSize`. Throws
// BackupUnfit when it is missing or has another size, FileError when it cannot be read.
std::vector<std::uint8_t> readCheckedBackup(const std::string& backupPath, std::int64_t gameSize);

// The same check alone, against the game file's size now, for a reader that takes only a
// part of the backup. Throws BackupUnfit, or FileError when a size cannot be had.
void checkBackup(const std::string& backupPath, const std::string& gamePath);

} // namespace qm
