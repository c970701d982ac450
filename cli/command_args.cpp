// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_args.h"

#include <algorithm>
#include <ostream>

#include "failures.h"
#include "help_text.h"
#include "statsfile/text_util.h"

namespace qm::cli {

using namespace qm::statsfile;

// Looks at every position, so a help flag counts even after other arguments; an empty list gives
// false and prints nothing.
bool printedHelp(std::string_view command, std::span<const std::string> args, Streams& io) {
    const bool asked = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--help" || arg == "-h";
    });
    if (asked)
        io.out << commandHelp(command);
    return asked;
}

void rejectArgument(std::string_view command, const std::string& arg) {
    // A lone "-" is no option, since commands use it for standard input or output; "-x" is one.
    const bool option = arg.size() > 1 && arg.starts_with('-');
    throw UsageError((option ? "unknown option " : "unexpected argument ") + quoted(arg),
                     std::string(command));
}

} // namespace qm::cli
