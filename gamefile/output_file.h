// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

// The files the programs write for the player (a stats file, a chart's picture): one rule
// for where they may go, and one way of writing them, for both programs.
namespace qm {

// Which of the game's own files in the current folder a path reaches.
enum class GamesOwnFile { None, Game, Backup, History };

// What `path` (UTF-8) is of the game file, its backup and the history beside them in the
// current folder: the same existing file (under that name, another one, a symbolic link or
// a hard link), or the name of one in the current folder, even when there is no such file
// yet. None of them may take an output's place, nor the backup's name before the backup is
// made: the backup is the player's only copy of the original bytes.
GamesOwnFile gamesOwnFile(const std::string& path);

// Whether `path` is a history of writes rather than a stats file: any game's by its name
// (in any letter case), this game's by any name or link that reaches it. Both programs
// refuse to import one, which would replay its old and new values as edits.
bool isAHistoryFile(const std::string& path);

// What a program does with a name that holds a pipe, a terminal or a device.
enum class Streams {
    WriteInto, // writes into it as it is, waiting for a reader as a shell's `>` does
    Refuse,    // takes files only: a window must never wait on a pipe
};

// Why an output may not go to a name.
enum class OutputRefusal {
    None,
    GamesOwn, // one of the game's own files (gamesOwnFile)
    Folder,
    Stream, // a pipe, a terminal or a device, with Streams::Refuse
};
OutputRefusal outputRefusal(const std::string& path, Streams streams);

class OutputRefused : public std::runtime_error {
public:
    OutputRefused(OutputRefusal why, GamesOwnFile which)
        : std::runtime_error("the output may not go there"), why_(why), which_(which) {}
    OutputRefusal why() const noexcept { return why_; }
    GamesOwnFile which() const noexcept { return which_; }

private:
    OutputRefusal why_;
    GamesOwnFile which_;
};

// A pipe, a terminal or a device that would not take the bytes.
class StreamNotWritten : public std::runtime_error {
public:
    StreamNotWritten() : std::runtime_error("cannot write to it") {}
};

// Writes `bytes` as the output `path`, where outputRefusal allows it (else OutputRefused).
// A pipe, a terminal or a device is written into as it is: replacing it by a regular file
// would take it away from whoever reads it (StreamNotWritten when it takes less). Any
// other name gets a file made or replaced all at once, through a temporary file beside it
// (replaceFileContents, through a symbolic link to its target): a failure leaves no
// half-written file behind and an earlier file of that name intact. Throws FileError.
void writeOutputFile(const std::string& path, std::span<const std::uint8_t> bytes, Streams streams);

} // namespace qm
