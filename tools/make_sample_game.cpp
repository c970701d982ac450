// Writes a synthetic game file, DIR/vantor95.exe, for trying the editor and for the tests.
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/sample_game.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_sample_game DIR\n";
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
