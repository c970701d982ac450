// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace qm::stats {

enum class FieldKind {
    Number,         // a byte or a word, by the field's width rule
    Armour,         // 1..5 for the five armour levels
    Weapon,         // index into the weapon list; 255 for "None"
    Side,           // which of GDI and NOD may build the unit
    Flag,           // set for any byte but 0
    FlagExactlyOne, // set only for the byte 1
    InvertedFlag,   // set for the byte 0
    Construction,   // what a structure builds: 0, 2, 4, 6 or 8
};

// A set of unit indexes within one category (every category has fewer than 32 units).
using UnitSet = std::uint32_t;
inline constexpr UnitSet kNoUnits = 0;
inline constexpr UnitSet kAllUnits = ~UnitSet{0};
constexpr UnitSet units(std::initializer_list<int> indexes) {
    UnitSet set = 0;
    for (int i : indexes)
        set |= UnitSet{1} << i;
    return set;
}
constexpr bool contains(UnitSet set, int unit) {
    return unit >= 0 && unit < 32 && (set >> unit) & 1U;
}

// When a numeric control's upper limit follows the field's width for the chosen unit
// (255 for a byte, 30000 for a word).
enum class LimitRule {
    Fixed,      // the page's own limit, never changed
    BeforeLoad, // set by the chooser's handler for every such field, before the load
    AtField,    // set by the load itself, just before the field's value is shown
};

inline constexpr int kByteLimit = 255;
inline constexpr int kWordLimit = 30000;

struct Field {
    std::string_view name;
    FieldKind kind;
    // Object names of the controls that show the field; Side has GDI first, then NOD.
    std::array<std::string_view, 2> controls;
    std::string_view label = {}; // the label captioning the control, if any
    UnitSet wordFor = kNoUnits;  // units for which a Number field is two bytes
    LimitRule limit = LimitRule::Fixed;
    UnitSet limitKeptFor = kNoUnits; // units for which a BeforeLoad limit is left alone
    UnitSet absentFor = kNoUnits;    // units with no offset for this field (held as 0)
    // A weapon list with a 27th entry, index 26, of empty text after "None".
    bool emptyEntryAfterNone = false;
};

// One page's data: its units, its fields in field order, and one offset row per unit.
struct Category {
    std::string_view page;        // object name of the page
    std::string_view caption;     // the page's tab caption, which also names it in files
    std::string_view chooser;     // object name of the unit chooser
    std::string_view saveMessage; // shown after a complete save
    std::span<const std::string_view> units;
    std::span<const Field> fields;
    std::span<const std::int32_t> offsets; // units.size() rows of fields.size() offsets
    // Every field's index once, in the order a player reads the page (Cost first on
    // Vehicles): the order of the units table's columns and of a stats file's lines.
    // Empty: field order.
    std::span<const std::uint8_t> readingOrder;

    std::span<const std::int32_t> row(int unit) const {
        return offsets.subspan(static_cast<std::size_t>(unit) * fields.size(), fields.size());
    }
    bool hasUnit(int unit) const {
        return unit >= 0 && static_cast<std::size_t>(unit) < units.size();
    }
};

// Whether a Number field is a word for the given unit.
constexpr bool isWord(const Field& field, int unit) {
    return field.kind == FieldKind::Number && contains(field.wordFor, unit);
}
constexpr bool isPresent(const Field& field, int unit) {
    return !contains(field.absentFor, unit);
}

// The page's field indexes in the order a player reads it (Category::readingOrder).
inline std::vector<std::size_t> fieldsInReadingOrder(const Category& category) {
    std::vector<std::size_t> order;
    for (std::size_t place = 0; place < category.fields.size(); ++place)
        order.push_back(category.readingOrder.empty() ? place : category.readingOrder[place]);
    return order;
}

} // namespace qm::stats
