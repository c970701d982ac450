// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every field kind's decode then encode, from random stored bytes, with the lists as the
// pages have them: a byte the page can show comes back as itself (but a weapon byte of 25,
// which shows "None", comes back as 255), and one it cannot comes back as what the page
// writes for what it shows. Numbers outside a field's width are refused, and those inside
// are written as they are.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "gamefile/byte_order.h"
#include "stats/categories.h"
#include "stats/field_codes.h"
#include "stats/lists.h"
#include "stats/range_error.h"

using namespace qm::stats;

namespace {

template <typename Encode> bool refused(Encode&& encode) {
    try {
        encode();
    } catch (const RangeError&) {
        return true;
    }
    return false;
}

// A list selects the index when it has it, and shows no selection (-1) otherwise.
int selected(int index, std::size_t listSize) {
    return index >= 0 && static_cast<std::size_t>(index) < listSize ? index : -1;
}

void checkByte(const Field& field, std::uint8_t stored) {
    const std::size_t listSize = listOf(field).size();
    switch (field.kind) {
    case FieldKind::Number:
        FUZZ_CHECK(encodeByte(stored) == stored);
        break;
    case FieldKind::Armour: {
        const int shown = selected(decodeArmour(stored), listSize);
        FUZZ_CHECK(encodeArmour(shown) == (shown < 0 ? 0 : stored));
        break;
    }
    case FieldKind::Weapon: {
        // "None" is stored as 255, so a byte of 25, which also shows it, is saved as 255.
        const int shown = selected(decodeWeapon(stored), listSize);
        if (shown < 0)
            FUZZ_CHECK(refused([&] { encodeWeapon(shown); }));
        else
            FUZZ_CHECK(encodeWeapon(shown) ==
                       (shown == kWeaponNoneIndex ? kWeaponNoneByte : stored));
        break;
    }
    case FieldKind::Construction:
        if (const auto index = decodeConstruction(stored)) {
            FUZZ_CHECK(selected(*index, listSize) == *index);
            FUZZ_CHECK(encodeConstruction(*index) == stored);
        }
        break;
    case FieldKind::Side:
        if (const auto boxes = decodeSide(stored))
            FUZZ_CHECK(encodeSide(*boxes) == stored);
        break;
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag: {
        const bool shown = decodeFlag(field.kind, stored);
        const std::uint8_t written = encodeFlag(field.kind, shown);
        FUZZ_CHECK(written <= 1 && decodeFlag(field.kind, written) == shown);
        if (stored <= 1)
            FUZZ_CHECK(written == stored);
        break;
    }
    }
}

void checkWord(std::uint16_t stored) {
    const int value = decodeWord(stored);
    FUZZ_CHECK(value >= -32768 && value <= 32767 && encodeWord(value) == stored);
}

void checkWidths(std::int64_t value) {
    if (value >= 0 && value <= 255)
        FUZZ_CHECK(encodeByte(value) == value);
    else
        FUZZ_CHECK(refused([&] { encodeByte(value); }));
    if (value >= -32768 && value <= 32767)
        FUZZ_CHECK(encodeWord(value) == static_cast<std::uint16_t>(value));
    else
        FUZZ_CHECK(refused([&] { encodeWord(value); }));
}

// One field of each kind and list length that the pages have.
const std::vector<const Field*>& fieldShapes() {
    static const std::vector<const Field*> shapes = [] {
        std::vector<const Field*> found;
        for (const Category* category : allCategories())
            for (const Field& field : category->fields)
                if (std::none_of(found.begin(), found.end(), [&](const Field* known) {
                        return known->kind == field.kind &&
                               listOf(*known).size() == listOf(field).size();
                    }))
                    found.push_back(&field);
        return found;
    }();
    return shapes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const Field* field : fieldShapes())
        for (std::size_t i = 0; i < size; ++i)
            checkByte(*field, data[i]);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        checkWord(qm::littleEndianWord(std::span(data, size), i));
    for (std::size_t i = 0; i + sizeof(std::int64_t) <= size; i += sizeof(std::int64_t)) {
        std::int64_t value = 0;
        std::memcpy(&value, data + i, sizeof value);
        checkWidths(value);
    }
    return 0;
}
