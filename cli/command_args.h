// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "commands.h"

namespace qm::cli {

// Prints the command's help when any argument asks for it, and says so.
bool printedHelp(std::string_view command, std::span<const std::string> args, Streams& io);

// Throws the UsageError for an argument the command does not take.
[[noreturn]] void rejectArgument(std::string_view command, const std::string& arg);

} // namespace qm::cli
