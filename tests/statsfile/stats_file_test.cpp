// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a stats file: its syntax, and every error with its line.
#include <gtest/gtest.h>

#include <string>

#include "row_name.h"
#include "stats/categories.h"
#include "statsfile/stats_file.h"
#include "statsfile/text_util.h"

using qm::statsfile::parseStatsFile;

namespace {

// Feeds text to parseStatsFile and checks the two lists it returns: assignments, which tie a field
// of a unit to the value to store, and errors, each starting with the given file name and the
// line. A section line selects the page and unit for the field lines after it, and a bad line is
// reported without ending the parse, so both lists can be filled from one text. The error wordings
// are checked from a table, one mistake to a row. A second table at the end tests isUtf8 by
// itself.
TEST(StatsFileTest, readsSectionsFieldsAndValuesAroundCommentsAndBlanks) {
    const auto file = parseStatsFile("\xEF\xBB\xBF; made by hand\r\n"
                                     "# another comment\n"
                                     "\n"
                                     "  [ Vehicles :  Mammoth Tank ]  ; the big one\n"
                                     "Cost=300\r\n"
                                     "  Primary Weapon  =  120mm Cannon (apr)   ; was None\n"
                                     "[Air Units: A-10]\n"
                                     "Landable = yes;not a comment\n"
                                     "Side = both",
                                     "mod.ini");
    ASSERT_EQ(file.errors, std::vector<std::string>{
                               "mod.ini:8: Landable: \"yes;not a comment\" is not yes or no"});
    ASSERT_EQ(file.assignments.size(), 3U);

    const auto& cost = file.assignments[0];
    EXPECT_EQ(cost.ref.category, &qm::stats::kVehicles);
    EXPECT_EQ(cost.ref.unit, 5);
    EXPECT_EQ(cost.ref.offset(), 683928);
    // Cost takes a 16-bit word, so 300 is accepted here although a one-byte field such as Hit
    // Points refuses it.
    EXPECT_EQ(cost.stored, 300);
    EXPECT_EQ(cost.text, "300");
    EXPECT_EQ(cost.line, 5);

    const auto& weapon = file.assignments[1];
    EXPECT_EQ(weapon.ref.offset(), 683915);
    // For a list field the stored value is the number behind the label, while text keeps the label
    // as written, without the blanks and comment around it.
    EXPECT_EQ(weapon.stored, 11);
    EXPECT_EQ(weapon.text, "120mm Cannon (apr)");

    const auto& side = file.assignments[2];
    EXPECT_EQ(side.ref.category, &qm::stats::kAirUnits);
    EXPECT_EQ(side.ref.offset(), 2144);
    EXPECT_EQ(side.stored, 251);
    // The last line counts although no line end follows it. The byte order mark, comments and
    // blank line before it are counted in the numbering too.
    EXPECT_EQ(side.line, 9);
}

TEST(StatsFileTest, takesStrayCarriageReturnsForBlanks) {
    const auto file = parseStatsFile("[Vehicles: APC]\r\r\n"
                                     "\r\r\n"
                                     "  \r \n"
                                     "Speed = 12\r\r\n"
                                     "\r",
                                     "mod.ini");
    EXPECT_EQ(file.errors, std::vector<std::string>{});
    ASSERT_EQ(file.assignments.size(), 1U);
    EXPECT_EQ(file.assignments[0].text, "12");
    EXPECT_EQ(file.assignments[0].stored, 12);
    EXPECT_EQ(file.assignments[0].line, 4);
}

// A row must contain exactly one mistake, since the test compares the complete error list with
// this single message.
struct ErrorCase {
    const char* name;
    const char* content;
    const char* error; // the whole message, "FILE:LINE: ..."
};

class StatsFileErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(StatsFileErrorTest, reportsTheErrorAtItsLine) {
    const auto file = parseStatsFile(GetParam().content, "mod.ini");
    EXPECT_EQ(file.errors, std::vector<std::string>{GetParam().error});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryKind, StatsFileErrorTest, ::testing::Values(
    ErrorCase{"UnknownPage", "[Boats: GunBoat]\nSpeed = 1\n",
              "mod.ini:1: \"Boats\" is not a page (Naval Units, Air Units, Vehicles, Infantry, Buildings)"},
    ErrorCase{"UnknownUnit", "; x\n[Vehicles: GunBoat]\nSpeed = 1\n",
              "mod.ini:2: \"GunBoat\" is not a unit of Vehicles"},
    ErrorCase{"SectionWithoutColon", "[Vehicles]\n", "mod.ini:1: \"Vehicles\" is not PAGE: UNIT"},
    ErrorCase{"UnclosedSection", "[Vehicles: APC\n", "mod.ini:1: a section is [PAGE: UNIT], with a closing ]"},
    ErrorCase{"SectionTwice", "[Vehicles: APC]\nSpeed = 1\n\n[Vehicles: APC]\n",
              "mod.ini:4: [Vehicles: APC] is given twice (first on line 1)"},
    ErrorCase{"UnknownField", "[Vehicles: APC]\nPayLoad (ammo) = 3\n",
              "mod.ini:2: \"PayLoad (ammo)\" is not a field of Vehicles"},
    ErrorCase{"FieldTwice", "[Vehicles: APC]\nSpeed = 1\nCost = 2\nSpeed = 1\n",
              "mod.ini:4: Speed is given twice in [Vehicles: APC] (first on line 2)"},
    ErrorCase{"FieldWithoutOffset", "[Buildings: Fence]\nCost = 5\nPower Req. = 5\n",
              "mod.ini:3: Power Req.: Fence has no offset for this field"},
    ErrorCase{"FieldBeforeSection", "Speed = 1\n", "mod.ini:1: FIELD = VALUE before any [PAGE: UNIT] section"},
    ErrorCase{"NotANumber", "[Vehicles: APC]\nSpeed = fast\n", "mod.ini:2: Speed: \"fast\" is not a number"},
    ErrorCase{"TooWide", "[Vehicles: Stealth Tank]\nHit Points = 300\n",
              "mod.ini:2: Hit Points: 300 does not fit in one byte (0 to 255)"},
    ErrorCase{"NotInTheList", "[Vehicles: APC]\nArmour = Level 0\n",
              "mod.ini:2: Armour: \"Level 0\" is not in the armour list (Level 1, Level 2, Level 3, "
              "Level 4, Level 5)"},
    ErrorCase{"RawByteOutOfRange", "[Vehicles: APC]\nArmour = #256\n", "mod.ini:2: Armour: #256 is outside #0 to #255"},
    ErrorCase{"RawByteOnANumber", "[Vehicles: APC]\nSight = #3\n",
              "mod.ini:2: Sight: \"#3\" is not a number (#N is for lists, Side and flags)"},
    ErrorCase{"MissingValue", "[Vehicles: APC]\nSight =\n", "mod.ini:2: Sight: no value"},
    ErrorCase{"NoEquals", "[Vehicles: APC]\nSight 3\n",
              "mod.ini:2: not a [PAGE: UNIT] section, a FIELD = VALUE line or a comment"}),
    qmtest::RowName());
// clang-format on

TEST(StatsFileTest, reportsEveryErrorInLineOrderAndSkipsTheLinesOfABadSection) {
    const auto file = parseStatsFile("[Vehicles: APC]\n"
                                     "Speed = 300\n"
                                     "[Vehicles: Hovertank]\n"
                                     "Anything = at all\n"
                                     "[Infantry: Commando]\n"
                                     "Side = GDI\n"
                                     "Sight = x\n"
                                     "junk\n",
                                     "m.ini");
    EXPECT_EQ(file.errors,
              (std::vector<std::string>{
                  "m.ini:2: Speed: 300 does not fit in one byte (0 to 255)",
                  "m.ini:3: \"Hovertank\" is not a unit of Vehicles",
                  "m.ini:7: Sight: \"x\" is not a number",
                  "m.ini:8: not a [PAGE: UNIT] section, a FIELD = VALUE line or a comment",
              }));
    ASSERT_EQ(file.assignments.size(), 1U);
    EXPECT_EQ(file.assignments[0].ref.offset(), 256627);
}

} // namespace

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool valid;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Lead and continuation bytes in the right places are not enough. E0 80 AF has the shape of a
// three-byte sequence but spells 2F, which fits in one byte, and F4 90 80 80 comes to 110000 hex,
// one past the last code point, 10FFFF. Both must be refused, as must surrogates and sequences cut
// short.
TEST_P(Utf8Test, tellsWellFormedUtf8) {
    EXPECT_EQ(qm::statsfile::isUtf8(GetParam().bytes), GetParam().valid);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Forms, Utf8Test, ::testing::Values(
    Utf8Case{"Ascii", "Cost = 300", true},
    Utf8Case{"TwoThreeFourBytes", "\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x99\x82", true},
    Utf8Case{"Latin1", "caf\xE9", false},
    Utf8Case{"Overlong", "\xC0\x80", false},
    Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false},
    Utf8Case{"Surrogate", "\xED\xA0\x80", false},
    Utf8Case{"PastTheLastCodePoint", "\xF4\x90\x80\x80", false},
    Utf8Case{"CutShort", "\xE2\x80", false},
    Utf8Case{"LoneContinuation", "\x80", false}),
    qmtest::RowName());
// clang-format on

} // namespace
