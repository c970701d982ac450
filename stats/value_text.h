// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "category.h"

// One field's stored value as text and back, for files that hold statistics as text.
// The stored value is the field's byte, or its word as read from two bytes, low byte
// first. Numbers are written as stored (no control limits, no clamping); a code that
// selects no entry, or an entry with empty text, is "#" and the byte.
namespace qm::stats {

std::string valueText(const Field& field, int unit, std::uint16_t stored);
// The text that gives back exactly the stored value: valueText, but "#" and the byte
// where that text stands for another byte too (a flag byte that is neither of the two
// its box writes, the weapon byte 25 beside 255 for "None").
std::string exactValueText(const Field& field, int unit, std::uint16_t stored);

struct ParsedValue {
    std::uint16_t stored = 0;
    std::string error; // why the text cannot be stored; empty when it can
};

// Takes what valueText writes, and for numbers everything the page's save accepts
// (parseNumber, then the field's width). "#N" with N from 0 to 255 gives the byte N for
// any field but a number. Blanks around the text are ignored.
ParsedValue parseValueText(const Field& field, int unit, std::string_view text);

} // namespace qm::stats
