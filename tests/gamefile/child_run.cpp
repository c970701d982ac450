// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef _WIN32

#include "child_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace qmtest {

// Runs a command and collects its output through one pipe. A failed pipe or fork returns the
// default ChildRun, whose exit code is -1.
ChildRun runChild(const std::vector<std::string>& argv) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return {};
    }
    if (pid == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::dup2(pipeEnds[1], STDERR_FILENO);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        // execv needs a null after the last argument. It returns only on failure, and _exit then
        // ends the child without running the exit handlers it copied from the parent.
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    ChildRun run;
    char buffer[4096];
    ssize_t got = 0;
    // The loop ends when no process holds the write end, so the parent closed its own copy first.
    // Reading before waitpid keeps a child with more output than the pipe holds from blocking.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    // A child killed by a signal keeps the exit code at -1.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::string ownExecutable() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

std::string currentTestFilter() {
    // Null outside a running test, so call this from a test body.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
}

// The exit code alone proves too little: a run whose filter matches nothing, or whose test is
// skipped, also ends with 0.
bool childPassedOneTest(const ChildRun& run) {
    return run.exitCode == 0 && run.output.find("[  PASSED  ] 1 test.") != std::string::npos;
}

} // namespace qmtest

#endif
