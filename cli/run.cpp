// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "run.h"

#include <ostream>
#include <string_view>

#include "command_table.h"
#include "failures.h"
#include "file_access.h"
#include "help_text.h"
#include "statsfile/text_util.h"

namespace qm::cli {

using namespace qm::statsfile;
namespace {

// Turns the command line into one command's run and an exit status. dispatch works through the
// options in front of the command's name, then hands the arguments after the name to helpCommand
// or to the record findCommand returns. A command line it cannot use is thrown as UsageError, and
// run turns that, like a file failure that reaches it, into a message on io.err and a status.
int helpCommand(std::span<const std::string> args, Streams& io) {
    if (args.empty()) {
        io.out << programHelp();
        return kSuccess;
    }
    const auto help = commandHelp(args.front());
    if (help.empty())
        throw UsageError(quoted(args.front()) + " is not a command");
    io.out << help;
    return kSuccess;
}

int dispatch(std::span<const std::string> args, Streams& io) {
    std::size_t next = 0;
    for (; next < args.size(); ++next) {
        const std::string& arg = args[next];
        // Takes effect as it is met: `-C a --version` changes to a before it prints the version.
        // The index moves on to the directory here, and the loop's own step then passes it.
        if (arg == "-C") {
            if (++next == args.size())
                throw UsageError("-C needs a directory");
            // As with git, an empty DIR leaves the directory as it is.
            if (!args[next].empty())
                changeDirectory(args[next]);
        } else if (arg == "--help" || arg == "-h") {
            io.out << programHelp();
            return kSuccess;
        } else if (arg == "--version") {
            io.out << kProgramName << ' ' << programVersion() << '\n';
            return kSuccess;
        } else if (arg.starts_with('-')) {
            throw UsageError("unknown option " + quoted(arg));
        } else {
            break;
        }
    }
    // Also reached when options were given but no name followed, as in `-C a`.
    if (next == args.size())
        throw UsageError("no command given");
    const std::string& name = args[next];
    const auto rest = args.subspan(next + 1);
    if (name == "help")
        return helpCommand(rest, io);
    if (const CommandRecord* command = findCommand(name))
        return command->run(rest, io);
    throw UsageError(quoted(name) + " is not a command");
}

} // namespace

int run(std::span<const std::string> args, Streams& io) {
    try {
        return dispatch(args, io);
    } catch (const UsageError& error) {
        // An error that names its command points to that command's help: entryNumber's, thrown
        // with "undo", ends in "undo --help".
        const std::string help = error.command().empty() ? "--help" : error.command() + " --help";
        io.err << kProgramName << ": " << error.what() << "\nTry '" << kProgramName << ' ' << help
               << "'.\n";
        return kUsageError;
    } catch (const FileFailure& error) {
        io.err << kProgramName << ": " << error.what() << '\n';
        return kFileFailure;
    } catch (const FileError& error) {
        // Every file step names its file; this is the net under one that would not.
        io.err << kProgramName << ": " << errorWords(error) << ".\n";
        return kFileFailure;
    }
}

} // namespace qm::cli
