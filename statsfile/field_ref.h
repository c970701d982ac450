// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "stats/category.h"

namespace qm::statsfile {

// One field of one unit that has an offset of its own in the game file.
struct FieldRef {
    const stats::Category* category = nullptr;
    int unit = 0;
    std::size_t field = 0;

    const stats::Field& definition() const { return category->fields[field]; }
    std::string_view fieldName() const { return definition().name; }
    std::int32_t offset() const { return category->row(unit)[field]; }
    std::size_t width() const { return stats::isWord(definition(), unit) ? 2 : 1; }
    bool sameUnit(const FieldRef& other) const {
        return category == other.category && unit == other.unit;
    }
};

// "PAGE: UNIT", as a stats file's section names the unit.
std::string unitTitle(const stats::Category& category, int unit);

// The unit's fields that have offsets, in field order.
std::vector<FieldRef> fieldsOf(const stats::Category& category, int unit);
// Those of every unit: pages in tab order, units in chooser order.
std::vector<FieldRef> allFields();

// The field's byte, or its word (low byte first). Throws FileError "Read beyond end of
// file" unless the field lies wholly inside the bytes.
std::uint16_t storedValue(std::span<const std::uint8_t> bytes, const FieldRef& ref);
// The same of `bytes` that hold the file from its offset `base` on, not the whole of it.
std::uint16_t storedValue(std::span<const std::uint8_t> bytes, std::size_t base,
                          const FieldRef& ref);
void setStoredValue(std::span<std::uint8_t> bytes, const FieldRef& ref, std::uint16_t value);
// What the stats file says for the field's stored value, exactly (see exactValueText).
std::string storedText(std::span<const std::uint8_t> bytes, const FieldRef& ref);

} // namespace qm::statsfile
