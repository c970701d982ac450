// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace qm::cli {

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// Each takes the arguments after its name and returns the exit status; failures are
// thrown (see failures.h).
int exportCommand(std::span<const std::string> args, Streams& io);
int importCommand(std::span<const std::string> args, Streams& io);
int diffCommand(std::span<const std::string> args, Streams& io);
int resetCommand(std::span<const std::string> args, Streams& io);
int historyCommand(std::span<const std::string> args, Streams& io);
int undoCommand(std::span<const std::string> args, Streams& io);
int redoCommand(std::span<const std::string> args, Streams& io);

} // namespace qm::cli
