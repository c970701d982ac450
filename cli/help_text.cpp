// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "help_text.h"

#include <algorithm>

#include "command_table.h"
#include "version.h"

namespace qm::cli {
namespace {

// Puts together the program's help, the help of single commands and the name that goes into file
// headings. The command list comes from commandTable and one command's help from findCommand, and
// both show a command through usageOf, so a changed record shows up in both.
constexpr std::string_view kProgramIntro =
    R"(Usage: quartermaster-cli [-C DIR] COMMAND [ARGS]

Reads and changes the unit statistics in the game file vantor95.exe, with default.dat
as the backup of its original bytes, both in the current directory. The statistics
are shown as a stats file, one [PAGE: UNIT] section per unit with FIELD = VALUE lines.

Commands:
)";

// The raw string starts with a line break, which leaves a blank line between the last command and
// "Options:".
constexpr std::string_view kProgramOptions =
    R"(
Options:
  -C DIR      change to DIR before anything else, as git does: the game file, the
              backup and every relative path given after it (-o FILE, import FILE)
              are then taken from DIR
  --help      show this help; "COMMAND --help" shows the help of one command
  --version   show the program's version

Exit status: 0 success; 1 the stats file has errors, or an undo or redo was refused
(nothing written); 2 a usage error; 3 a file failure (also when the editor or another
import has the game file).
)";

// "export [--csv] [-o FILE]": the command as its usage line shows it.
std::string usageOf(const CommandRecord& command) {
    std::string usage(command.name);
    if (!command.synopsis.empty())
        usage += ' ' + std::string(command.synopsis);
    return usage;
}

std::string buildProgramHelp() {
    std::size_t width = 0;
    // The widest usage sets the column, so the resize below only ever pads: if "export [--csv] [-o
    // FILE]" with its 24 characters is widest, a bare 4-character name gets 20 spaces.
    for (const CommandRecord& command : commandTable())
        width = std::max(width, usageOf(command).size());
    std::string help(kProgramIntro);
    for (const CommandRecord& command : commandTable()) {
        std::string usage = usageOf(command);
        usage.resize(width, ' ');
        help += "  " + usage + "  " + std::string(command.summary) + '\n';
    }
    help += kProgramOptions;
    return help;
}

} // namespace

std::string_view programVersion() {
    return QM_VERSION;
}

std::string programWriter() {
    return std::string(kProgramName) + " " + std::string(programVersion());
}

std::string_view programHelp() {
    // Static because the caller gets only a view: the text must outlive the call. It is built on
    // the first call and kept.
    static const std::string help = buildProgramHelp();
    return help;
}

std::string commandHelp(std::string_view name) {
    const CommandRecord* command = findCommand(name);
    if (!command)
        return {};
    return "Usage: " + std::string(kProgramName) + " [-C DIR] " + usageOf(*command) + "\n\n" +
           std::string(command->help);
}

} // namespace qm::cli
