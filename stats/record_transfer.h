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

// What SAVE would write for the page's unit: each field's value and width in field order,
// nothing for a field the unit lacks. Throws RangeError when a value does not fit.
struct EncodedField {
    std::uint16_t value = 0;
    bool word = false;
};
std::vector<std::optional<EncodedField>> encodeRecord(const Category& category,
                                                      const PageView& page);

// Checks every field first and writes nothing when one does not fit (RangeError); then
// writes them in field order.
void saveRecord(const Category& category, std::span<const std::int32_t> offsets, GameFile& file,
                const PageView& page);

} // namespace qm::stats
