// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// quartermaster-cli: the unit statistics of the game file as a text file.
#include <iostream>
#include <string>
#include <vector>

#include "failures.h"
#include "gamefile/utf8_path.h"
#include "help_text.h"
#include "run.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

// The arguments after the program's name, in UTF-8, as the file layer takes paths.
std::vector<std::string> arguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    // argv holds the ANSI code page's version, which loses names outside it.
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(qm::utf8FromUtf16(reinterpret_cast<const char16_t*>(wide[i])));
    LocalFree(wide);
    return args;
#else
    return {argv + 1, argv + argc};
#endif
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = arguments(argc, argv);
    qm::cli::Streams io{std::cin, std::cout, std::cerr};
    const int status = qm::cli::run(args, io);
    // A full disk or a closed pipe behind standard output must not pass for success.
    if (!std::cout.flush() && status == qm::cli::kSuccess) {
        std::cerr << qm::cli::kProgramName << ": standard output: Disk full.\n";
        return qm::cli::kFileFailure;
    }
    return status;
}
