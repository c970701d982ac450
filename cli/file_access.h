// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamefile/game_files.h"

// Every file access of the program. Failures throw FileFailure, naming the file.
namespace qm::cli {

std::vector<std::uint8_t> readBytes(const std::string& path);

// The backup's bytes, read only when it has the game file's size, `gameSize`; otherwise a
// FileFailure that says what is wrong with it, and for a missing one how to get one.
std::vector<std::uint8_t> readBackup(const std::string& backupPath, std::size_t gameSize);

// Whether the name holds a folder.
bool isFolder(const std::string& path);

// Creates or replaces the file with the text, all at once. Something that is not a
// regular file (a pipe, a terminal, a device) is written to as it is (writeOutputFile).
void writeTextFile(const std::string& path, std::string_view text);

// Like git's -C: later relative paths are taken from `dir`.
void changeDirectory(const std::string& dir);

} // namespace qm::cli
