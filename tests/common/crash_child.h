// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gamefile/platform.h"

// Crash tests, as SQLite's: a writer run in a child process that is stopped at its n-th
// call that changes a file, for every n, as a kill or a crash stops a program (no handle
// closed, no temporary file removed, nothing more written; what was written stays, as the
// OS keeps it: a power cut that also loses what was not flushed yet is beyond this).
namespace qmtest {

// The calls of the file layer that change a file, its name or its permissions: where a
// crash test stops the program. On POSIX a publish is counted once, before its link, and
// again before the removal of the temporary name after it.
bool changesAFile(qm::os::Step step);

// What became of a child.
enum class ChildEnd {
    Killed,   // stopped just before its point
    Finished, // the writer returned before it came to its point
    Failed,   // could not be run, or ended some other way
};

// The writer a crash test runs, in the game folder `folder`.
using CrashBody = std::function<void(const std::filesystem::path& folder)>;

// Runs `body` on `folder` in a child process stopped just before its `point`-th call that
// changes a file (1-based). On POSIX the child is a fork of this one; on Windows it is this
// program started again with `childArguments` (which must run the same test alone, see
// gtestChildArguments), the point and the folder in its environment: the test must call
// runIfCrashChild(body) first thing.
ChildEnd runKilledAt(int point, const std::filesystem::path& folder, const CrashBody& body,
                     const std::vector<std::string>& childArguments);

// In the child that runKilledAt started on Windows: runs `body` there and ends the process.
// Anywhere else it returns at once.
void runIfCrashChild(const CrashBody& body);

// The arguments that run the current GoogleTest test alone.
std::vector<std::string> gtestChildArguments();

} // namespace qmtest
