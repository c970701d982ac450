// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "field_ref.h"

namespace qm::statsfile {

// One field's line of an output file.
struct FieldLine {
    FieldRef ref;
    std::string value;
    std::string comment; // written after the value as "; comment", unless empty
};

// Every field of every unit with the text of its stored value, as export prints them.
// Throws FileError "Read beyond end of file" when a field lies outside the bytes.
std::vector<FieldLine> storedLines(std::span<const std::uint8_t> bytes);

// A stats file: the heading comment, then a [PAGE: UNIT] section for each run of lines
// of one unit, sections apart by a blank line. A section lists its fields in the order
// the page reads (Cost first on Vehicles), whatever order the lines came in.
std::string statsFileText(std::string_view heading, std::span<const FieldLine> lines);

// The heading comments of the files both programs write, one source for each. `writer`
// names the program and its version, as "quartermaster-cli 0.4".
// "WRITER: SUBJECT".
std::string fileHeading(std::string_view writer, std::string_view subject);
// "WRITER: the unit statistics of vantor95.exe", over what export writes.
std::string exportHeading(std::string_view writer);
// "WRITER: vantor95.exe against default.dat", over the changes diff writes.
std::string changesHeading(std::string_view writer);
// "WRITER: what importing INPUT would change in vantor95.exe", over an import's preview.
std::string importPreviewHeading(std::string_view writer, std::string_view input);

// The text as one CSV field: quoted when it holds a comma, a quote or a line break.
std::string csvQuoted(std::string_view text);

// A row per line under the header page,unit,field,value, quoted as RFC 4180 says, each
// unit's rows in the order its page reads; comments are left out.
std::string csvText(std::span<const FieldLine> lines);

} // namespace qm::statsfile
