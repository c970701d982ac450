// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The names of the game's files, in the folder the editor and the CLI work in.
namespace qm {

// The game's executable, whose bytes hold the unit statistics.
inline const std::string kGameFileName = "vantor95.exe";
// The copy of the game file's original bytes, made on the first run.
inline const std::string kBackupFileName = "default.dat";
// The record of every write of ours to the game file, which undo and redo read.
inline const std::string kHistoryFileName = "quartermaster-history.txt";

} // namespace qm
