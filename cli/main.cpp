// quartermaster-cli: the unit statistics of the game file as a text file.
#include <iostream>
#include <string>
#include <vector>

#include "failures.h"
#include "help_text.h"
#include "run.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    qm::cli::Streams io{std::cin, std::cout, std::cerr};
    const int status = qm::cli::run(args, io);
    // A full disk or a closed pipe behind standard output must not pass for success.
    if (!std::cout.flush() && status == qm::cli::kSuccess) {
        std::cerr << qm::cli::kProgramName << ": standard output: Disk full.\n";
        return qm::cli::kFileFailure;
    }
    return status;
}
