// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_dir.h"

#include <fstream>
#include <stdexcept>

#include "tools/sample_game.h"

namespace fs = std::filesystem;

namespace qmtest {

// The old current folder is recorded before the body changes it, so the destructor can go back
// there.
GameDir::GameDir(bool withGameFile) : previous_(fs::current_path()) {
    if (withGameFile)
        qm::sample::writeSampleGame(apiPath(gamePath()));
    fs::current_path(dir_.path());
}

GameDir::~GameDir() {
    std::error_code ignored;
    // Leaves the folder before dir_ is destroyed, since Windows does not remove a current folder.
    // The error code keeps the destructor from throwing.
    fs::current_path(previous_, ignored);
}

Bytes GameDir::gameBytes() const {
    // readFile gives no bytes for a missing file, so this check turns that case into an exception.
    if (!fs::is_regular_file(gamePath()))
        throw std::runtime_error("cannot read the game file");
    return readFile(gamePath());
}

std::vector<int> GameDir::bytesAt(std::int64_t offset, int count) const {
    const Bytes all = gameBytes();
    std::vector<int> result;
    for (int i = 0; i < count; ++i)
        result.push_back(all.at(static_cast<std::size_t>(offset + i)));
    return result;
}

void GameDir::setBytesAt(std::int64_t offset, const std::vector<int>& bytes) {
    // Opening for both in and out keeps the other bytes and does not create a missing file.
    std::fstream file(gamePath(), std::ios::in | std::ios::out | std::ios::binary);
    if (!file || !file.seekp(offset))
        throw std::runtime_error("cannot write the game file");
    for (const int byte : bytes)
        file.put(static_cast<char>(byte));
    file.close();
    if (file.fail())
        throw std::runtime_error("short write to the game file");
}

int GameDir::wordAt(std::int64_t offset) const {
    const std::vector<int> pair = bytesAt(offset, 2);
    // Bytes 44 and 1 give 44 | 256 = 300; 255 and 255 give 65535, which the cast turns into -1.
    return static_cast<std::int16_t>(pair[0] | (pair[1] << 8));
}

} // namespace qmtest
