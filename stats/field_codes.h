// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "category.h"

// How each kind of field is stored in the game file and shown on a page. Decoders never
// fail; encoders throw RangeError for a value that does not fit.
namespace qm::stats {

inline constexpr int kWeaponNoneIndex = 25; // "None" in the weapon list
inline constexpr std::uint8_t kWeaponNoneByte = 255;

struct SideBoxes {
    bool gdi = false;
    bool nod = false;
    friend bool operator==(const SideBoxes&, const SideBoxes&) = default;
};

constexpr int decodeWord(std::uint16_t stored) {
    return static_cast<std::int16_t>(stored);
}
// The list index to select; an index the list lacks leaves it without a selection.
constexpr int decodeArmour(std::uint8_t stored) {
    return stored - 1;
}
constexpr int decodeWeapon(std::uint8_t stored) {
    return stored == kWeaponNoneByte ? kWeaponNoneIndex : stored;
}
// Nothing for a byte with no meaning: the page then keeps what it showed.
std::optional<SideBoxes> decodeSide(std::uint8_t stored);
std::optional<int> decodeConstruction(std::uint8_t stored);
bool decodeFlag(FieldKind kind, std::uint8_t stored);

std::uint8_t encodeByte(std::int64_t value);
std::uint16_t encodeWord(std::int64_t value);
std::uint8_t encodeArmour(int index);       // no selection (-1) gives 0
std::uint8_t encodeWeapon(int index);       // no selection fails
std::uint8_t encodeConstruction(int index); // no selection fails
std::uint8_t encodeSide(SideBoxes boxes);
std::uint8_t encodeFlag(FieldKind kind, bool checked);

} // namespace qm::stats
