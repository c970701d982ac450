// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "crash_child.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <optional>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace qmtest {
namespace {

using qm::os::Step;

// The child's own exit statuses.
constexpr int kKilled = 86;
constexpr int kFinished = 87;
#ifdef _WIN32
// How often a child that Wine lost before it ran is started again (see startChild).
constexpr int kLaunches = 3;
#endif

constexpr const char* kPointVariable = "QM_CRASH_POINT";
constexpr const char* kFolderVariable = "QM_CRASH_FOLDER";

[[noreturn]] void endChild(int status) {
#ifdef _WIN32
    // As the task manager ends a program: no handler and no other thread runs on.
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
#endif
    ::_exit(status);
}

// Runs `body` with the process stopped at its point; never returns.
[[noreturn]] void runStopped(int point, const std::filesystem::path& folder,
                             const CrashBody& body) {
    static std::atomic<int> calls{0};
    calls = 0;
    // Counted on whichever thread makes the call: the history's flush runs on its own.
    qm::os::observeCalls([point](Step step) {
        if (changesAFile(step) && ++calls == point)
            endChild(kKilled);
    });
    try {
        body(folder);
    } catch (...) {
        // A writer that failed has ended all the same.
    }
    endChild(kFinished);
}

ChildEnd endOf(int status) {
    return status == kKilled     ? ChildEnd::Killed
           : status == kFinished ? ChildEnd::Finished
                                 : ChildEnd::Failed;
}

#ifdef _WIN32

std::wstring widened(const std::string& text) {
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
    if (length > 1)
        ::MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

// One argument as the C runtime splits a command line again.
std::wstring quotedArgument(const std::wstring& argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

ChildEnd startChild(int point, const std::filesystem::path& folder,
                    const std::vector<std::string>& arguments) {
    wchar_t self[MAX_PATH];
    if (::GetModuleFileNameW(nullptr, self, MAX_PATH) == 0)
        return ChildEnd::Failed;
    std::wstring commandLine = quotedArgument(self);
    for (const std::string& argument : arguments)
        commandLine += L" " + quotedArgument(widened(argument));
    ::SetEnvironmentVariableW(L"QM_CRASH_POINT", std::to_wstring(point).c_str());
    ::SetEnvironmentVariableW(L"QM_CRASH_FOLDER", folder.wstring().c_str());
    // The child's own report of its one test would only repeat the parent's.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const HANDLE quiet =
        ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = quiet;
    startup.hStdError = quiet;
    PROCESS_INFORMATION process{};
    // Wine, with many of its processes starting at once, now and then loses a new one
    // before it runs any of its code, and CreateProcess says ERROR_INTERNAL_ERROR: then
    // nothing of the writer ran and the folder is as it was, so the child is started anew.
    // Any other failure, and a child that ran and ended otherwise, fails the test, named.
    BOOL started = FALSE;
    DWORD error = 0;
    for (int launch = 0; launch < kLaunches && !started; ++launch) {
        started = ::CreateProcessW(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                   nullptr, &startup, &process);
        error = started ? 0 : ::GetLastError();
        if (!started && error != ERROR_INTERNAL_ERROR)
            break;
        if (!started)
            std::cout << "[ crashes  ] point " << point << ": the child was lost before it ran\n";
    }
    ::SetEnvironmentVariableW(L"QM_CRASH_POINT", nullptr);
    ::SetEnvironmentVariableW(L"QM_CRASH_FOLDER", nullptr);
    if (quiet != INVALID_HANDLE_VALUE)
        ::CloseHandle(quiet);
    if (!started) {
        std::cerr << "The crash test's child did not start: Windows error " << error << "\n";
        return ChildEnd::Failed;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (status != kKilled && status != kFinished)
        std::cerr << "The crash test's child ended with status " << status << "\n";
    return endOf(static_cast<int>(status));
}

#endif

} // namespace

bool changesAFile(Step step) {
    switch (step) {
    // Not the flushes: what was written stays here, so a stop before one leaves the files as
    // a stop before the next change does.
    case Step::CreateExclusive:
    case Step::Write:
    case Step::CopyRange:
    case Step::CopyPermissions:
    case Step::PublishNoReplace:
    case Step::RenameNoReplace:
    case Step::RenameReplace:
    case Step::RemoveFile:
        return true;
    default:
        return false;
    }
}

ChildEnd runKilledAt(int point, const std::filesystem::path& folder, const CrashBody& body,
                     const std::vector<std::string>& childArguments) {
#ifdef _WIN32
    (void)body;
    return startChild(point, folder, childArguments);
#else
    (void)childArguments;
    const pid_t child = ::fork();
    if (child < 0)
        return ChildEnd::Failed;
    if (child == 0)
        runStopped(point, folder, body);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return ChildEnd::Failed;
    return endOf(WEXITSTATUS(status));
#endif
}

void runIfCrashChild(const CrashBody& body) {
    const char* point = std::getenv(kPointVariable);
    const char* folder = std::getenv(kFolderVariable);
    if (point == nullptr || folder == nullptr)
        return;
#ifdef _WIN32
    const wchar_t* wideFolder = ::_wgetenv(L"QM_CRASH_FOLDER");
    runStopped(std::atoi(point), std::filesystem::path(wideFolder), body);
#else
    runStopped(std::atoi(point), std::filesystem::path(folder), body);
#endif
}

std::vector<std::string> gtestChildArguments() {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return {std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()};
}

} // namespace qmtest
