// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "category.h"

namespace qm {
class GameFile;
}

namespace qm::stats {

class PageView;

// The upper limits that follow the chosen unit and are set before its load.
void applyLimitsBeforeLoad(const Category& category, int unit, PageView& page);

// Reads one unit's fields, in field order, into the page. The unit is the one selected
// in the page's chooser; it decides the width, limit and presence of the fields.
void loadRecord(const Category& category, std::span<const std::int32_t> offsets, GameFile& file,
                PageView& page);

// Shows one field's stored value (its byte, or its word for a unit where it is one) in
// the page's controls, as a load does; the controls' limits stay as they are.
void showStoredValue(const Field& field, int unit, std::uint16_t stored, PageView& page);

// The upper limit a load sets on the field's numeric control as the field's turn comes,
// for a field whose limit follows the unit there; other fields are left alone.
void applyLimitAtField(const Field& field, int unit, PageView& page);

struct EncodedField {
    std::uint16_t value = 0;
    bool word = false;
};
// What SAVE would write for one field of the page's unit. Throws RangeError when the value
// does not fit.
EncodedField encodeField(const Field& field, int unit, const PageView& page);

// What SAVE would write for the page's unit: each field's value and width in field order,
// nothing for a field the unit lacks. Throws RangeError when a value does not fit.
std::vector<std::optional<EncodedField>> encodeRecord(const Category& category,
                                                      const PageView& page);

// Whether showStoredValue shows the value: a side or construction code that the page has
// no state for leaves the controls as they were.
bool canShowStoredValue(const Field& field, std::uint16_t stored);

// What SAVE would write for one field of the page's unit, or nothing where it would
// refuse the value.
std::optional<EncodedField> encodeShownField(const Field& field, int unit, const PageView& page);

// Puts what encodeRecord gave into an image of the file at the unit's offsets, as SAVE
// writes it: a byte or a little-endian word each; an offset past the image's end
// lengthens it, with zeros between. The image goes into the game file through the one
// guarded rewrite (qm::rewriteGameFile), never field by field.
void putEncodedRecord(std::vector<std::uint8_t>& image, std::span<const std::int32_t> offsets,
                      std::span<const std::optional<EncodedField>> encoded);

} // namespace qm::stats
