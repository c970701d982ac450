// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a synthetic game file, DIR/vantor95.exe, for trying the editor and for the tests.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "tools/sample_game.h"

namespace {

constexpr std::string_view kUsage = "usage: make_sample_game DIR\n"
                                    "Writes a synthetic game file as DIR/vantor95.exe, making "
                                    "DIR when it is missing.\n";

} // namespace

int main(int argc, char** argv) {
    const std::string_view arg = argc == 2 ? argv[1] : "";
    if (arg == "--help" || arg == "-h") {
        std::cout << kUsage;
        return 0;
    }
    // A folder named like an option is far likelier a slip than a wish; "./-x" names one.
    if (argc != 2 || arg.starts_with('-')) {
        if (arg.starts_with('-'))
            std::cerr << "make_sample_game: unknown option \"" << arg << "\"\n";
        std::cerr << kUsage;
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        qm::sample::writeSampleGame((dir / "vantor95.exe").string());
    } catch (const std::exception& e) {
        std::cerr << "make_sample_game: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
