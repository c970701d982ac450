// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#ifndef _WIN32

#include <string>
#include <vector>

// Runs the current test again in another process that has what this one lacks (another
// user, a private mount), through Linux tools; nothing here exists on Windows.
namespace qmtest {

struct ChildRun {
    int exitCode = -1;  // 127: the program could not be started
    std::string output; // standard output and error together
};

// Starts argv[0] (a path) with the rest as its arguments and waits for it.
ChildRun runChild(const std::vector<std::string>& argv);

// The full path of a program on PATH; empty when there is none.
std::string findProgram(const std::string& name);

// This test program, for running it again.
std::string ownExecutable();

// The --gtest_filter argument that selects the running test alone.
std::string currentTestFilter();

// Whether a child's output shows the one selected test run and passed.
bool childPassedOneTest(const ChildRun& run);

} // namespace qmtest

#endif
