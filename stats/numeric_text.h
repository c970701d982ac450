// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qm::stats {

// Reads a numeric control's text as a 32-bit signed number: blanks around it are
// ignored, a sign may lead, and "$" or "0x" makes the digits hexadecimal. Anything
// else, and any number out of range, gives nothing rather than a silent 0.
std::optional<std::int32_t> parseNumber(std::string_view text);

// The text without the blanks (spaces and tabs) around it, as parseNumber reads it.
std::string_view stripBlanks(std::string_view text);

} // namespace qm::stats
