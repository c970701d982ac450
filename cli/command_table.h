// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "commands.h"

namespace qm::cli {

// One command: everything the dispatch and both helps know of it.
struct CommandRecord {
    std::string_view name;
    // The arguments after the name, as the usage lines show them.
    std::string_view synopsis;
    // Its line in the program's help.
    std::string_view summary;
    // Its own help, after the usage line.
    std::string_view help;
    int (*run)(std::span<const std::string>, Streams&);
};

// Every command, in the order the program's help lists them.
std::span<const CommandRecord> commandTable();

// The command of that name; null for a name that is no command.
const CommandRecord* findCommand(std::string_view name);

} // namespace qm::cli
