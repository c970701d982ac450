// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "row_name.h"
#include "stats/field_codes.h"
#include "stats/lists.h"
#include "stats/range_error.h"

using namespace qm::stats;
using Strings = std::vector<std::string>;

namespace {

using qmtest::PrintTo;

// Copies the views into owned strings so that a list can be compared with a Strings literal. The
// range constructor builds each string explicitly, which is needed because a string_view does not
// convert to a string by itself.
Strings toStrings(std::span<const std::string_view> entries) {
    return Strings(entries.begin(), entries.end());
}

// -1 stands for "does not fit".
int encodedOrFailure(auto encode) {
    // Only a RangeError becomes -1; any other exception escapes and fails the test. The encoders
    // give unsigned bytes or words, so a stored result can never be mistaken for the failure mark:
    // the word for -1 comes back as 65535.
    try {
        return encode();
    } catch (const RangeError&) {
        return -1;
    }
}

// A code and what it means: `expected` is the number, index or stored byte on the other
// side, -1 for a range failure or for "no meaning".
struct CodeRow {
    std::string name;
    // Wide enough to hand an encoder values beyond a byte or a word, such as 256 or 2147483647,
    // without cutting them down first.
    std::int64_t given;
    int expected;
};
// Rows for codes that stand for themselves: 12 gives 12. The format must take exactly one int, as
// the value is the only argument passed to it.
std::vector<CodeRow> numbered(std::initializer_list<int> values, const char* format = "%d") {
    std::vector<CodeRow> rows;
    for (const int value : values) {
        char name[64];
        std::snprintf(name, sizeof name, format, value);
        rows.push_back({name, value, value});
    }
    return rows;
}
// Joins two sets of rows in order. The left one is taken by value, so the caller's rows stay
// unchanged.
std::vector<CodeRow> operator+(std::vector<CodeRow> a, const std::vector<CodeRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Replaces the expected result and keeps the given code, which turns rows from numbered() into
// failure rows: 3 giving 3 becomes 3 giving -1.
std::vector<CodeRow> withExpected(std::vector<CodeRow> rows, int expected) {
    for (CodeRow& row : rows)
        row.expected = expected;
    return rows;
}

// Order matters as much as the texts, because the decoders below return positions in these lists.
// An entry added in the middle would shift the meaning of the codes after it.
TEST(FieldCodes, lists) {
    EXPECT_EQ(toStrings(armourList()),
              Strings({"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"}));
    // "None" is last, at index 25, and the weapon tests below rely on both that position and the
    // length of 26. Texts are compared letter for letter, spelling included.
    EXPECT_EQ(toStrings(weaponList()), Strings({"Sniper's Rifle",
                                                "High-V Machine Gun",
                                                "Pistol",
                                                "5.56mm ChainGun",
                                                "Rockets",
                                                "Infantry Flamer",
                                                "Tank Flamer",
                                                "Chem Spray",
                                                "Grenade",
                                                "70mm Cannon",
                                                "120mm Cannon",
                                                "120mm Cannon (apr)",
                                                "Turret Cannon",
                                                "Missle Pack",
                                                "277mm Rockets",
                                                "Ballistic Charges",
                                                "Machine Gun",
                                                "Gunboat Missile",
                                                "Rocket Launcher",
                                                "Napalm Bomb",
                                                "Laser",
                                                "SAM Missile",
                                                "Honest John Missile",
                                                "DinoBite 1",
                                                "DinoBite 2",
                                                "None"}));
    // Here "None" comes first, at index 0, and the stored code is twice the index: "Helicopters"
    // at 3 is stored as 6.
    EXPECT_EQ(toStrings(constructionList()),
              Strings({"None", "Infantry", "Vehicles", "Helicopters", "Structures"}));
}

class EncodeByte : public testing::TestWithParam<CodeRow> {};
// A value outside 0 to 255 must be refused instead of wrapped: cut down to a byte, 256 would be
// stored as 0 and -1 as 255.
TEST_P(EncodeByte, storesOrRefuses) {
    EXPECT_EQ(encodedOrFailure([&] { return int{qm::stats::encodeByte(GetParam().given)}; }),
              GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(FieldCodes, EncodeByte,
                         testing::Values(CodeRow{"0", 0, 0}, CodeRow{"1", 1, 1},
                                         CodeRow{"255", 255, 255}, CodeRow{"256", 256, -1},
                                         CodeRow{"-1", -1, -1},
                                         CodeRow{"int32 max", 2147483647, -1}),
                         qmtest::RowName());

class DecodeWord : public testing::TestWithParam<CodeRow> {};
// The stored word is read as two's complement: 0xFFFB is 65531, and less 65536 that gives -5.
TEST_P(DecodeWord, isSigned) {
    EXPECT_EQ(qm::stats::decodeWord(static_cast<std::uint16_t>(GetParam().given)),
              GetParam().expected);
}
// 0x7FFF and 0x8000 are neighbours on either side of the sign change, so an unsigned reading would
// already fail at the second.
INSTANTIATE_TEST_SUITE_P(FieldCodes, DecodeWord,
                         testing::Values(CodeRow{"0", 0x0000, 0}, CodeRow{"300", 0x012C, 300},
                                         CodeRow{"top positive", 0x7FFF, 32767},
                                         CodeRow{"top bit alone", 0x8000, -32768},
                                         CodeRow{"all bits", 0xFFFF, -1},
                                         CodeRow{"-5", 0xFFFB, -5}),
                         qmtest::RowName());

class EncodeWord : public testing::TestWithParam<CodeRow> {};
// The inverse of decodeWord, limited to what a signed word can hold.
TEST_P(EncodeWord, storesOrRefuses) {
    EXPECT_EQ(encodedOrFailure([&] { return int{qm::stats::encodeWord(GetParam().given)}; }),
              GetParam().expected);
}
// 65535 would fit in 16 bits but is refused: stored as 0xFFFF it would read back as -1. The
// accepted range is therefore -32768 to 32767, with a row at each end and one just past it.
INSTANTIATE_TEST_SUITE_P(FieldCodes, EncodeWord,
                         testing::Values(CodeRow{"0", 0, 0x0000}, CodeRow{"300", 300, 0x012C},
                                         CodeRow{"30000", 30000, 0x7530},
                                         CodeRow{"32767", 32767, 0x7FFF}, CodeRow{"-1", -1, 0xFFFF},
                                         CodeRow{"-5", -5, 0xFFFB},
                                         CodeRow{"-32768", -32768, 0x8000},
                                         CodeRow{"32768", 32768, -1}, CodeRow{"65535", 65535, -1},
                                         CodeRow{"-32769", -32769, -1}),
                         qmtest::RowName());

class DecodeArmour : public testing::TestWithParam<CodeRow> {};
// The index is the stored level less one, so level 1 gives 0 and a stored 0 gives -1, meaning no
// selection.
TEST_P(DecodeArmour, givesTheListIndex) {
    const int decoded = qm::stats::decodeArmour(static_cast<std::uint8_t>(GetParam().given));
    EXPECT_EQ(decoded, GetParam().expected);
    // Worked out from the stored code alone, as a second check beside the expected index: only 1
    // to 5 may land inside the list.
    const bool inList = GetParam().given >= 1 && GetParam().given <= 5;
    EXPECT_EQ(decoded >= 0 && decoded < static_cast<int>(armourList().size()), inList);
}
// Builds the rows for no selection, for the five levels and for codes past the list.
std::vector<CodeRow> decodeArmourRows() {
    std::vector<CodeRow> rows = {{"0: no selection", 0, -1}};
    for (int level = 1; level <= 5; ++level)
        rows.push_back({"level " + std::to_string(level), level, level - 1});
    // Codes above 5 are not clamped to the last level: 77 gives index 76, which is past the end of
    // the list and so selects nothing.
    for (int stored : {6, 77, 255})
        rows.push_back({std::to_string(stored), stored, stored - 1});
    return rows;
}
INSTANTIATE_TEST_SUITE_P(FieldCodes, DecodeArmour, testing::ValuesIn(decodeArmourRows()),
                         qmtest::RowName());

class EncodeArmour : public testing::TestWithParam<CodeRow> {};
// Adds back the one that decoding took off: index 4 is stored as 5.
TEST_P(EncodeArmour, storesTheLevel) {
    EXPECT_EQ(encodedOrFailure(
                  [&] { return int{qm::stats::encodeArmour(static_cast<int>(GetParam().given))}; }),
              GetParam().expected);
}
std::vector<CodeRow> encodeArmourRows() {
    // An empty selection can be saved for armour and becomes 0, while the weapon and construction
    // encoders refuse it.
    std::vector<CodeRow> rows = {{"no selection writes 0", -1, 0}};
    for (int index = 0; index < 5; ++index)
        rows.push_back({"Level " + std::to_string(index + 1), index, index + 1});
    // Index 255 would need the code 256, one more than a byte can hold.
    rows.push_back({"index 255 does not fit", 255, -1});
    return rows;
}
INSTANTIATE_TEST_SUITE_P(FieldCodes, EncodeArmour, testing::ValuesIn(encodeArmourRows()),
                         qmtest::RowName());

class DecodeWeapon : public testing::TestWithParam<CodeRow> {};
// Weapon codes equal their list index, except that 255 stands for "None" at index 25.
TEST_P(DecodeWeapon, givesTheListIndex) {
    const int stored = static_cast<int>(GetParam().given);
    const int index = GetParam().expected;
    EXPECT_EQ(qm::stats::decodeWeapon(static_cast<std::uint8_t>(stored)), index);
    if (stored == 255) {
        // Ties the expected number to the list itself, so that the row cannot go stale if the list
        // grows. A bad index makes at() throw, which fails the test.
        EXPECT_EQ(toStrings(weaponList()).at(static_cast<std::size_t>(index)), "None");
    }
    // A 26-entry list has no entry for 26..254: the page shows no selection.
    if (stored >= 26 && stored <= 254) {
        EXPECT_GE(index, static_cast<int>(weaponList().size()));
    }
}
// Both 255 and 25 decode to index 25, so a stored 25 is shown as "None" too; encoding index 25
// then gives 255, and the original 25 does not come back.
INSTANTIATE_TEST_SUITE_P(
    FieldCodes, DecodeWeapon,
    testing::ValuesIn(std::vector<CodeRow>{{"255 is None", 255, 25}} + numbered({0, 1, 12, 24}) +
                      numbered({25, 26, 27, 100, 254}, "%d keeps its own index")),
    qmtest::RowName());

class EncodeWeapon : public testing::TestWithParam<CodeRow> {};
// Accepts indexes 0 to 255, including those past the end of the list.
TEST_P(EncodeWeapon, storesTheCode) {
    EXPECT_EQ(encodedOrFailure(
                  [&] { return int{qm::stats::encodeWeapon(static_cast<int>(GetParam().given))}; }),
              GetParam().expected);
}
// Only index 25 is translated. Index 26 has no list entry but is still stored as 26, and 255 stays
// 255, so two different indexes give the same byte. Without a selection there is no code to store,
// hence the failure for -1.
INSTANTIATE_TEST_SUITE_P(FieldCodes, EncodeWeapon,
                         testing::Values(CodeRow{"no selection fails", -1, -1}, CodeRow{"0", 0, 0},
                                         CodeRow{"24", 24, 24},
                                         CodeRow{"None is 255, never 25", 25, 255},
                                         CodeRow{"26 is itself", 26, 26}, CodeRow{"255", 255, 255},
                                         CodeRow{"256 fails", 256, -1}),
                         qmtest::RowName());

// Pairs a stored side code with the two check boxes, and serves both directions: decoding starts
// from the code, encoding from the boxes.
struct SideRow {
    std::string name;
    int stored;
    // False when the code has no meaning; the two box values are then not looked at. The encode
    // test does not read it.
    bool known;
    bool gdi;
    bool nod;
};
class DecodeSide : public testing::TestWithParam<SideRow> {};
// An unknown code gives an empty optional instead of two cleared boxes, so a caller can tell it
// from 255, which does mean neither side.
TEST_P(DecodeSide, setsTheBoxesOrLeavesThem) {
    const SideRow& row = GetParam();
    const std::optional<SideBoxes> boxes =
        qm::stats::decodeSide(static_cast<std::uint8_t>(row.stored));
    // Has to stop the test on a mismatch, because the next step reads through the optional.
    ASSERT_EQ(boxes.has_value(), row.known);
    if (row.known) {
        // The parentheses around SideBoxes keep the comma inside its braces from splitting the
        // macro's arguments.
        EXPECT_EQ(*boxes, (SideBoxes{row.gdi, row.nod}));
    }
}
std::vector<SideRow> decodeSideRows() {
    std::vector<SideRow> rows = {{"249 GDI", 249, true, true, false},
                                 {"250 NOD", 250, true, false, true},
                                 {"251 both", 251, true, true, true},
                                 {"255 neither", 255, true, false, false}};
    // Includes the codes right beside the known ones, 248, 252 and 254, so that a range check in
    // place of exact codes would show.
    for (int stored : {0, 77, 248, 252, 254})
        rows.push_back({std::to_string(stored) + " unknown", stored, false, false, false});
    return rows;
}
INSTANTIATE_TEST_SUITE_P(FieldCodes, DecodeSide, testing::ValuesIn(decodeSideRows()),
                         qmtest::RowName());

class EncodeSide : public testing::TestWithParam<SideRow> {};
// Two boxes allow four combinations and each has a code, so there is no failure to catch here.
TEST_P(EncodeSide, storesTheCode) {
    EXPECT_EQ(int{qm::stats::encodeSide({GetParam().gdi, GetParam().nod})}, GetParam().stored);
}
INSTANTIATE_TEST_SUITE_P(FieldCodes, EncodeSide,
                         testing::Values(SideRow{"GDI only", 249, true, true, false},
                                         SideRow{"NOD only", 250, true, false, true},
                                         SideRow{"both", 251, true, true, true},
                                         SideRow{"neither", 255, true, false, false}),
                         qmtest::RowName());

// A flag's stored byte and its check box for one field kind, used from byte to box by the decode
// rows and from box to byte by the encode rows.
struct FlagRow {
    std::string name;
    FieldKind kind;
    int stored;
    bool checked;
};
class DecodeFlag : public testing::TestWithParam<FlagRow> {};
// The same byte can mean different things by kind: 2 checks a Flag but not a FlagExactlyOne, and 0
// checks only an InvertedFlag.
TEST_P(DecodeFlag, byItsKind) {
    EXPECT_EQ(qm::stats::decodeFlag(GetParam().kind, static_cast<std::uint8_t>(GetParam().stored)),
              GetParam().checked);
}
std::vector<FlagRow> decodeFlagRows() {
    // One line per kind, with the expected box for the stored bytes 0, 1, 2 and 255. Flag and
    // FlagExactlyOne agree on 0 and 1, so only the last two columns tell them apart.
    const struct {
        const char* name;
        FieldKind kind;
        bool at0, at1, at2, at255;
    } kinds[] = {
        {"flag", FieldKind::Flag, false, true, true, true},
        {"exactly one", FieldKind::FlagExactlyOne, false, true, false, false},
        {"inverted", FieldKind::InvertedFlag, true, false, false, false},
    };
    std::vector<FlagRow> rows;
    // Spreads the table into one row per kind and byte, twelve in all, so that each failure has a
    // name of its own.
    for (const auto& k : kinds) {
        const std::string name = k.name;
        rows.push_back({name + " 0", k.kind, 0, k.at0});
        rows.push_back({name + " 1", k.kind, 1, k.at1});
        rows.push_back({name + " 2", k.kind, 2, k.at2});
        rows.push_back({name + " 255", k.kind, 255, k.at255});
    }
    return rows;
}
INSTANTIATE_TEST_SUITE_P(FieldCodes, DecodeFlag, testing::ValuesIn(decodeFlagRows()),
                         qmtest::RowName());

class EncodeFlag : public testing::TestWithParam<FlagRow> {};
// Encoding writes only 0 or 1, so a Flag loaded as 255 is saved as 1.
TEST_P(EncodeFlag, byItsKind) {
    EXPECT_EQ(int{qm::stats::encodeFlag(GetParam().kind, GetParam().checked)}, GetParam().stored);
}
// Flag and FlagExactlyOne encode alike; the inverted kind swaps the two, so a checked box is
// stored as 0.
INSTANTIATE_TEST_SUITE_P(
    FieldCodes, EncodeFlag,
    testing::Values(FlagRow{"flag set", FieldKind::Flag, 1, true},
                    FlagRow{"flag clear", FieldKind::Flag, 0, false},
                    FlagRow{"exactly one set", FieldKind::FlagExactlyOne, 1, true},
                    FlagRow{"exactly one clear", FieldKind::FlagExactlyOne, 0, false},
                    FlagRow{"inverted set", FieldKind::InvertedFlag, 0, true},
                    FlagRow{"inverted clear", FieldKind::InvertedFlag, 1, false}),
    qmtest::RowName());

class DecodeConstruction : public testing::TestWithParam<CodeRow> {};
// Only the even codes 0 to 8 have an entry, at half their value: 6 gives index 3.
TEST_P(DecodeConstruction, givesTheListIndexOrNothing) {
    const std::optional<int> decoded =
        qm::stats::decodeConstruction(static_cast<std::uint8_t>(GetParam().given));
    // Folds an empty optional into -1, the rows' mark for no meaning.
    EXPECT_EQ(decoded.value_or(-1), GetParam().expected);
}
// The unknown rows cover odd codes between the valid ones as well as 9, 10 and upwards, so halving
// a code without checking it would be noticed.
INSTANTIATE_TEST_SUITE_P(
    FieldCodes, DecodeConstruction,
    testing::ValuesIn(std::vector<CodeRow>{{"0 None", 0, 0},
                                           {"2 Infantry", 2, 1},
                                           {"4 Vehicles", 4, 2},
                                           {"6 Helicopters", 6, 3},
                                           {"8 Structures", 8, 4}} +
                      withExpected(numbered({1, 3, 7, 9, 10, 77, 254, 255}, "%d unknown"), -1)),
    qmtest::RowName());

class EncodeConstruction : public testing::TestWithParam<CodeRow> {};
// Stores twice the index, so "Vehicles" at 2 becomes 4.
TEST_P(EncodeConstruction, storesTheCode) {
    EXPECT_EQ(encodedOrFailure([&] {
                  return int{qm::stats::encodeConstruction(static_cast<int>(GetParam().given))};
              }),
              GetParam().expected);
}
// "None" is a real entry here, stored as 0, and differs from no selection at all, which is
// refused.
INSTANTIATE_TEST_SUITE_P(FieldCodes, EncodeConstruction,
                         testing::Values(CodeRow{"no selection fails", -1, -1},
                                         CodeRow{"None", 0, 0}, CodeRow{"Infantry", 1, 2},
                                         CodeRow{"Vehicles", 2, 4}, CodeRow{"Helicopters", 3, 6},
                                         CodeRow{"Structures", 4, 8}),
                         qmtest::RowName());

} // namespace
