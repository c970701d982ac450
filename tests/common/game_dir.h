// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "file_bytes.h"
#include "temp_dir.h"

namespace qmtest {

// A temporary game folder holding the synthetic game file, made the current folder for
// the fixture's lifetime (the program finds its files there).
class GameDir {
public:
    explicit GameDir(bool withGameFile = true);
    ~GameDir();
    GameDir(const GameDir&) = delete;
    GameDir& operator=(const GameDir&) = delete;

    const std::filesystem::path& path() const noexcept { return dir_.path(); }
    std::filesystem::path gamePath() const { return dir_ / "vantor95.exe"; }
    std::filesystem::path backupPath() const { return dir_ / "default.dat"; }

    // These throw std::runtime_error when the game file cannot be read or written.
    Bytes gameBytes() const;
    // Bytes of the game file at an offset, as unsigned numbers.
    std::vector<int> bytesAt(std::int64_t offset, int count) const;
    void setBytesAt(std::int64_t offset, const std::vector<int>& bytes);
    int wordAt(std::int64_t offset) const; // signed, little-endian

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

} // namespace qmtest
