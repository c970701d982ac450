// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "stats_writer.h"

namespace qm::statsfile {

// The lines' [PAGE: UNIT] sections as export writes them, without the heading comment.
std::string sectionsText(std::span<const FieldLine> lines);

// The fields whose text differs between the game file's bytes and the backup's, each
// with the game's text and the comment "default ...", as diff writes them. A difference
// in bytes that the texts do not show (a flag of 2 against 1) is none: importing the text
// would leave the byte alone. Throws FileError when a field lies outside either.
std::vector<FieldLine> changedLines(std::span<const std::uint8_t> game,
                                    std::span<const std::uint8_t> backup);

} // namespace qm::statsfile
