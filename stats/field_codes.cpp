// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_codes.h"

#include "lists.h"
#include "range_error.h"

namespace qm::stats {
namespace {

// Converts between the bytes and words of the game file and what a page shows: numbers, list
// indexes, side boxes and check marks. An unknown side or construction code decodes to an empty
// optional, while the number and list encoders go through a shared range check that throws
// RangeError. Both directions must agree on each code, so a change to one needs the matching
// change in the other.
constexpr std::uint8_t kGdiOnly = 249;
constexpr std::uint8_t kNodOnly = 250;
constexpr std::uint8_t kBothSides = 251;
constexpr std::uint8_t kNoSide = 255;

// Construction types are stored as even numbers, two apart.
constexpr int kConstructionStep = 2;

} // namespace

std::optional<SideBoxes> decodeSide(std::uint8_t stored) {
    switch (stored) {
    case kGdiOnly:
        return SideBoxes{true, false};
    case kNodOnly:
        return SideBoxes{false, true};
    case kBothSides:
        return SideBoxes{true, true};
    case kNoSide:
        return SideBoxes{false, false};
    default:
        return std::nullopt;
    }
}

std::optional<int> decodeConstruction(std::uint8_t stored) {
    const int index = stored / kConstructionStep;
    // Byte 4 gives index 2; byte 5 is odd and gives nothing, as does byte 10, whose index 5 is
    // past the five-entry list.
    if (stored % kConstructionStep != 0 || index >= static_cast<int>(constructionList().size()))
        return std::nullopt;
    return index;
}

bool decodeFlag(FieldKind kind, std::uint8_t stored) {
    // A stored 2 is set for a plain flag but clear for the other two kinds.
    switch (kind) {
    case FieldKind::FlagExactlyOne:
        return stored == 1;
    case FieldKind::InvertedFlag:
        return stored == 0;
    default:
        return stored != 0;
    }
}

std::uint8_t encodeByte(std::int64_t value) {
    if (value < 0 || value > 255)
        throw RangeError();
    return static_cast<std::uint8_t>(value);
}

std::uint16_t encodeWord(std::int64_t value) {
    // The range is a signed word's: -1 is stored as 65535, which decodeWord turns back into -1,
    // and 40000 is refused.
    if (value < -32768 || value > 32767)
        throw RangeError();
    return static_cast<std::uint16_t>(value);
}

std::uint8_t encodeArmour(int index) {
    return encodeByte(index + 1);
}

std::uint8_t encodeWeapon(int index) {
    if (index == kWeaponNoneIndex)
        return kWeaponNoneByte;
    return encodeByte(index);
}

std::uint8_t encodeConstruction(int index) {
    if (index < 0)
        throw RangeError();
    return encodeByte(static_cast<std::int64_t>(index) * kConstructionStep);
}

std::uint8_t encodeSide(SideBoxes boxes) {
    if (boxes.gdi && boxes.nod)
        return kBothSides;
    if (boxes.gdi)
        return kGdiOnly;
    return boxes.nod ? kNodOnly : kNoSide;
}

std::uint8_t encodeFlag(FieldKind kind, bool checked) {
    const bool storedAsZero = kind == FieldKind::InvertedFlag ? checked : !checked;
    return storedAsZero ? 0 : 1;
}

} // namespace qm::stats
