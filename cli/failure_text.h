// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "gamefile/file_error.h"

// How a failed file step reads on the command line: the path it concerns, the step where
// the file layer told it, and what is wrong in words, never a bare number.
namespace qm::cli {

// What is wrong: the file layer's own text ("Disk full"), or for a number it has none
// for, the OS's words with the number a player can search for, "File too large (error 27)".
std::string errorWords(const FileError& error);

// The whole message for `error` met while working on the file the player named
// `shownPath`, without the program's name: "vantor95.exe: cannot write the change into
// it: Disk full.", "/games/vantor: cannot write in the game's folder: File access denied."
// When another program holds the game file against writing, inUseHint's words follow
// (withInUseHint).
std::string fileFailureText(const std::string& shownPath, const FileError& error);

} // namespace qm::cli
