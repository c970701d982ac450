// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace qm::cli {

inline constexpr std::string_view kProgramName = "quartermaster-cli";

std::string_view programVersion();
// "quartermaster-cli 0.4": the writer named in the heading comment of a file a command
// prints (see statsfile/stats_writer.h).
std::string programWriter();

std::string_view programHelp();
// The help of one command; empty for a name that is no command.
std::string commandHelp(std::string_view command);

} // namespace qm::cli
