// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamefile/file_lock.h"
#include "gamefile/game_files.h"

// Every file access of the program. Failures throw FileFailure, naming the file.
namespace qm::cli {

std::vector<std::uint8_t> readBytes(const std::string& path);

// The backup's bytes; a missing backup is a FileFailure that says how to get one.
std::vector<std::uint8_t> readBackup(const std::string& backupPath);

// The editor's first-run backup, when there is no backup yet.
void makeBackupIfMissing(const std::string& gamePath, const std::string& backupPath);

// Whether both names reach the same existing file.
bool sameFile(const std::string& a, const std::string& b);

// Creates or replaces the file with the text, all at once. Something that is not a
// regular file (a pipe, a terminal, a device) is written to as it is.
void writeTextFile(const std::string& path, std::string_view text);

// Like git's -C: later relative paths are taken from `dir`.
void changeDirectory(const std::string& dir);

// Held while the game file is changed. While the editor has the game file open, it
// refuses with a FileFailure that says so.
class GameFileLock {
public:
    explicit GameFileLock(const std::string& path);

    // Puts `bytes` in place of the game file's content, all or nothing: on failure the
    // file keeps its old content. Where a new file could not stand in for the old one
    // (a second hard link, an owner this user cannot give), writes the bytes that
    // differ into the file itself instead, as the editor saves, and says so on `notes`.
    void replaceContents(std::span<const std::uint8_t> bytes, std::ostream& notes);

private:
    std::string path_;
    std::optional<ExclusiveUse> use_;
};

} // namespace qm::cli
