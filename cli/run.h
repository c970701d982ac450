// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>

#include "commands.h"

namespace qm::cli {

// The whole program: `args` are the command line's arguments after the program's name.
// Returns the exit status; every message has been written to io.err.
int run(std::span<const std::string> args, Streams& io);

} // namespace qm::cli
