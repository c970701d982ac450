// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "field_ref.h"

namespace qm::statsfile {

// One FIELD = VALUE line of a stats file, checked against the tables.
struct Assignment {
    FieldRef ref;
    std::string text; // the value as written, blanks trimmed
    std::uint16_t stored = 0;
    int line = 0;
};

// How many errors a reading keeps; the rest are only counted, so that a file of bad
// lines costs no more memory than its text.
inline constexpr std::size_t kKeptErrors = 20;

struct StatsFile {
    std::vector<Assignment> assignments; // in file order
    std::vector<std::string> errors;     // "FILE:LINE: message", in line order; the first
                                         // kKeptErrors only
    std::size_t errorCount = 0;          // all of them
};

// Reads a stats file (UTF-8, INI style) and checks every line; `fileName` only names
// the file in the errors.
StatsFile parseStatsFile(std::string_view content, std::string_view fileName);

// The errors a reading reports: the kept ones, then "… and N more errors" when it
// counted more than it kept.
std::vector<std::string> errorReport(const StatsFile& file);

} // namespace qm::statsfile
