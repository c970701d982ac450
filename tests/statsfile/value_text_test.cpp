// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The text of one field's stored value, and back.
#include <gtest/gtest.h>

#include <string>

#include "stats/categories.h"
#include "stats/lists.h"
#include "stats/value_text.h"
#include "statsfile/unit_names.h"

using qm::stats::Category;
using qm::stats::Field;

namespace {

// Checks the conversion between a field's stored number and its text in both directions. Tables of
// cases name a field by page, unit and field; fieldOf turns those names into the Field and unit
// number that the conversion functions take. Three parameterised suites cover the text shown for a
// value, the exact text that restores the same byte, and parsing with its refusals. Two plain
// tests walk the category tables instead, one over the weapon lists and one over stored values of
// each field and unit. Cases share no state, as each looks up its own field.
struct FieldOf {
    const Field* field;
    int unit;
};

// Joins page and unit into the form unitNamed reads, such as "Vehicles: APC", and finds the field
// by its index within the page. The result points into the category's own field table, so it
// copies nothing and owns nothing.
FieldOf fieldOf(std::string_view page, std::string_view unit, std::string_view field) {
    const Category* category = qm::statsfile::pageNamed(page);
    std::string why;
    const auto ref = qm::statsfile::unitNamed(std::string(page) + ": " + std::string(unit), why);
    const auto index = qm::statsfile::fieldNamed(*category, field);
    // A misspelt unit or field in a case throws here, which fails that case instead of testing
    // some other field.
    if (!ref || !index)
        throw std::logic_error("no such field: " + why);
    return {&category->fields[*index], ref->unit};
}

struct TextCase {
    const char* page;
    const char* unit;
    const char* field;
    // The raw number as the file holds it, unsigned even where the text is signed: in a two-byte
    // field -5 is 65536 - 5 = 0xFFFB.
    std::uint16_t stored;
    const char* text;
};

// GoogleTest finds this operator when it prints the parameter of a failed case; without it the
// report would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    return out << c.page << ": " << c.unit << " / " << c.field << " / " << c.stored;
}

class ValueTextTest : public ::testing::TestWithParam<TextCase> {};

// Several stored values may share one text, and which ones do depends on the field's kind: a
// stored 2 in Buildable is "yes" for the APC but "no" for the Orca.
TEST_P(ValueTextTest, writesTheStoredValueAsThePageShowsIt) {
    const TextCase& c = GetParam();
    const FieldOf f = fieldOf(c.page, c.unit, c.field);
    EXPECT_EQ(qm::stats::valueText(*f.field, f.unit, c.stored), c.text);
}

// Compares texts, not numbers, because the page's text can lose the exact byte. The APC's
// Buildable stored as 2 shows "yes", which reads back as 1, and 1 shows "yes" again.
TEST_P(ValueTextTest, readsItsOwnTextBackToAValueWithTheSameText) {
    const TextCase& c = GetParam();
    const FieldOf f = fieldOf(c.page, c.unit, c.field);
    const auto parsed = qm::stats::parseValueText(*f.field, f.unit, c.text);
    // An empty error means the text was accepted. The assertion ends the case here otherwise,
    // since parsed.stored says nothing useful after a refusal.
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(qm::stats::valueText(*f.field, f.unit, parsed.stored), c.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryKind, ValueTextTest, ::testing::Values(
    TextCase{"Vehicles", "Mammoth Tank", "Cost", 300, "300"},
    TextCase{"Vehicles", "Mammoth Tank", "Cost", 0xFFFB, "-5"},
    TextCase{"Vehicles", "Mammoth Tank", "Cost", 0x8000, "-32768"},
    TextCase{"Vehicles", "Triceratops", "Cost", 200, "200"},
    TextCase{"Infantry", "Minigunner", "Cost", 255, "255"},
    TextCase{"Air Units", "Orca", "Hit Points", 250, "250"},
    TextCase{"Buildings", "Sandbag", "Cost", 77, "77"},
    TextCase{"Vehicles", "Light Tank", "Armour", 2, "Level 2"},
    TextCase{"Vehicles", "Light Tank", "Armour", 0, "#0"},
    TextCase{"Vehicles", "Light Tank", "Armour", 6, "#6"},
    TextCase{"Vehicles", "Light Tank", "Primary Weapon", 0, "Sniper's Rifle"},
    TextCase{"Vehicles", "Light Tank", "Primary Weapon", 24, "DinoBite 2"},
    TextCase{"Vehicles", "Light Tank", "Primary Weapon", 255, "None"},
    TextCase{"Vehicles", "Light Tank", "Primary Weapon", 26, "#26"},
    TextCase{"Vehicles", "Light Tank", "Primary Weapon", 200, "#200"},
    TextCase{"Naval Units", "GunBoat", "Primary Weapon", 26, "#26"},
    TextCase{"Naval Units", "GunBoat", "Primary Weapon", 27, "#27"},
    TextCase{"Naval Units", "GunBoat", "Secondary Weapon", 26, "#26"},
    TextCase{"Buildings", "Helipad", "Construction Type", 0, "None"},
    TextCase{"Buildings", "Helipad", "Construction Type", 6, "Helicopters"},
    TextCase{"Buildings", "Helipad", "Construction Type", 3, "#3"},
    TextCase{"Buildings", "Helipad", "Construction Type", 10, "#10"},
    TextCase{"Infantry", "Commando", "Side", 249, "GDI"},
    TextCase{"Infantry", "Commando", "Side", 250, "NOD"},
    TextCase{"Infantry", "Commando", "Side", 251, "both"},
    TextCase{"Infantry", "Commando", "Side", 255, "neither"},
    TextCase{"Infantry", "Commando", "Side", 252, "#252"},
    TextCase{"Vehicles", "APC", "Buildable", 1, "yes"},
    TextCase{"Vehicles", "APC", "Buildable", 2, "yes"},
    TextCase{"Vehicles", "APC", "Buildable", 0, "no"},
    TextCase{"Air Units", "Orca", "Buildable", 1, "yes"},
    TextCase{"Air Units", "Orca", "Buildable", 2, "no"},
    TextCase{"Air Units", "Orca", "Landable", 0, "yes"},
    TextCase{"Air Units", "Orca", "Landable", 1, "no"},
    TextCase{"Air Units", "Orca", "Landable", 2, "no"}));
// clang-format on

// The text that gives back the very byte: "#N" where the page's text stands for two.
struct ExactCase {
    const char* page;
    const char* unit;
    const char* field;
    std::uint16_t stored;
    const char* text;
};

class ExactValueTextTest : public ::testing::TestWithParam<ExactCase> {};

// Stricter than the test above: the number itself must survive. The Orca's Landable stored as 2
// shows "no" on the page, which would read back as 1, so the exact text has to be "#2". Bytes
// whose page text is already "#N", such as Side 252, keep that text.
TEST_P(ExactValueTextTest, readsBackToTheSameByte) {
    const ExactCase& c = GetParam();
    const FieldOf f = fieldOf(c.page, c.unit, c.field);
    EXPECT_EQ(qm::stats::exactValueText(*f.field, f.unit, c.stored), c.text);
    const auto parsed = qm::stats::parseValueText(*f.field, f.unit, c.text);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.stored, c.stored);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(SharedTexts, ExactValueTextTest, ::testing::Values(
    ExactCase{"Vehicles", "APC", "Buildable", 1, "yes"},
    ExactCase{"Vehicles", "APC", "Buildable", 0, "no"},
    ExactCase{"Vehicles", "APC", "Buildable", 2, "#2"},
    ExactCase{"Air Units", "Orca", "Buildable", 3, "#3"},
    ExactCase{"Air Units", "Orca", "Landable", 0, "yes"},
    ExactCase{"Air Units", "Orca", "Landable", 1, "no"},
    ExactCase{"Air Units", "Orca", "Landable", 2, "#2"},
    ExactCase{"Vehicles", "Light Tank", "Primary Weapon", 255, "None"},
    ExactCase{"Vehicles", "Light Tank", "Primary Weapon", 25, "#25"},
    ExactCase{"Vehicles", "Light Tank", "Armour", 2, "Level 2"},
    ExactCase{"Infantry", "Commando", "Side", 252, "#252"},
    ExactCase{"Vehicles", "Mammoth Tank", "Cost", 300, "300"}));
// clang-format on

TEST(WeaponListTest, onlyTheNavalPrimaryWeaponListHasTheEmptyEntry) {
    for (const Category* category : qm::stats::allCategories()) {
        for (const Field& field : category->fields) {
            if (field.kind != qm::stats::FieldKind::Weapon)
                continue;
            // A position in this list is not always the stored number: "None" is entry 25 but is
            // stored as 255, while a stored 25 is written "#25".
            const auto list = qm::stats::listOf(field);
            const bool naval = category->caption == "Naval Units" && field.name == "Primary Weapon";
            // Adds the page and field to any failure below, as all lists are checked by the same
            // lines.
            SCOPED_TRACE(std::string(category->caption) + " / " + std::string(field.name));
            // Must stay an assertion, because the lines below index the list up to entry 25, or 26
            // for the naval one.
            ASSERT_EQ(list.size(), naval ? 27U : 26U);
            EXPECT_EQ(list[25], "None");
            if (naval) {
                EXPECT_EQ(list[26], "");
            }
        }
    }
}

struct ParseCase {
    const char* page;
    const char* unit;
    const char* field;
    const char* text;
    // An int, unlike the 16-bit member of TextCase, so that the mark -1 stays distinct from every
    // real word, 0xFFFF included.
    int stored;        // -1 when the text is refused
    const char* error; // part of the message when refused
};

// Quotes the text so that blanks around it, as in '  -5 ', can be seen in a failure report.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << c.page << ": " << c.unit << " / " << c.field << " = '" << c.text << "'";
}

class ParseValueTest : public ::testing::TestWithParam<ParseCase> {};

// An accepted text must give the stored number with no error. A refused one is judged by its
// message alone, and only a part of that is matched, so the wording around it is free to change. A
// refused case therefore needs a non-empty error: an empty one is found in any string, even in the
// empty error of an accepted text.
TEST_P(ParseValueTest, storesWhatTheSaveWouldOrSaysWhyNot) {
    const ParseCase& c = GetParam();
    const FieldOf f = fieldOf(c.page, c.unit, c.field);
    const auto parsed = qm::stats::parseValueText(*f.field, f.unit, c.text);
    if (c.stored >= 0) {
        EXPECT_EQ(parsed.error, "");
        EXPECT_EQ(parsed.stored, c.stored);
    } else {
        EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Numbers, ParseValueTest, ::testing::Values(
    ParseCase{"Vehicles", "Mammoth Tank", "Cost", "300", 300, ""},
    ParseCase{"Vehicles", "Mammoth Tank", "Cost", "  -5 ", 0xFFFB, ""},
    ParseCase{"Vehicles", "Mammoth Tank", "Cost", "$12C", 300, ""},
    ParseCase{"Vehicles", "Mammoth Tank", "Cost", "0x7FFF", 32767, ""},
    ParseCase{"Vehicles", "Mammoth Tank", "Cost", "-32768", 0x8000, ""},
    ParseCase{"Vehicles", "Mammoth Tank", "Cost", "32768", -1, "does not fit in two bytes"},
    ParseCase{"Vehicles", "Mammoth Tank", "Cost", "-32769", -1, "does not fit in two bytes"},
    ParseCase{"Vehicles", "Triceratops", "Cost", "255", 255, ""},
    ParseCase{"Vehicles", "Triceratops", "Cost", "256", -1, "does not fit in one byte"},
    ParseCase{"Infantry", "Minigunner", "Cost", "300", -1, "does not fit in one byte"},
    ParseCase{"Infantry", "Grenadier", "Cost", "300", 300, ""},
    ParseCase{"Air Units", "Orca", "Hit Points", "300", -1, "does not fit in one byte"},
    ParseCase{"Vehicles", "APC", "Speed", "-1", -1, "does not fit in one byte"},
    ParseCase{"Vehicles", "APC", "Speed", "12abc", -1, "is not a number"},
    ParseCase{"Vehicles", "APC", "Speed", "99999999999", -1, "is not a number"},
    ParseCase{"Vehicles", "APC", "Speed", "#12", -1, "#N is for lists, Side and flags"},
    ParseCase{"Vehicles", "APC", "Speed", "", -1, "no value"}));

// List texts must match exactly, including case and the list's own spelling: "Missle Pack" gives
// 13 while "Missile Pack" is refused, so correcting the spelling in a case breaks it. "#N"
// bypasses the list and takes any byte from 0 to 255. For Landable the flag is reversed, so "yes"
// is stored as 0.
INSTANTIATE_TEST_SUITE_P(Codes, ParseValueTest, ::testing::Values(
    ParseCase{"Vehicles", "APC", "Armour", "Level 5", 5, ""},
    ParseCase{"Vehicles", "APC", "Armour", "Level 6", -1, "is not in the armour list"},
    ParseCase{"Vehicles", "APC", "Armour", "level 5", -1, "is not in the armour list"},
    ParseCase{"Vehicles", "APC", "Armour", "#0", 0, ""},
    ParseCase{"Vehicles", "APC", "Primary Weapon", "None", 255, ""},
    ParseCase{"Vehicles", "APC", "Primary Weapon", "Missle Pack", 13, ""},
    ParseCase{"Vehicles", "APC", "Primary Weapon", "Missile Pack", -1, "is not in the weapon list"},
    ParseCase{"Naval Units", "HoverCraft", "Primary Weapon", "#26", 26, ""},
    ParseCase{"Vehicles", "APC", "Primary Weapon", "#256", -1, "outside #0 to #255"},
    ParseCase{"Vehicles", "APC", "Primary Weapon", "#-1", -1, "outside #0 to #255"},
    ParseCase{"Vehicles", "APC", "Primary Weapon", "#", -1, "is not # and a number"},
    ParseCase{"Buildings", "Helipad", "Construction Type", "Structures", 8, ""},
    ParseCase{"Buildings", "Helipad", "Construction Type", "Helicopter", -1, "is not in the construction list"},
    ParseCase{"Infantry", "Commando", "Side", "both", 251, ""},
    ParseCase{"Infantry", "Commando", "Side", "neither", 255, ""},
    ParseCase{"Infantry", "Commando", "Side", "Nod", -1, "is not GDI, NOD, both, neither or #N"},
    ParseCase{"Infantry", "Commando", "Side", "#7", 7, ""},
    ParseCase{"Vehicles", "APC", "Invisible", "yes", 1, ""},
    ParseCase{"Vehicles", "APC", "Invisible", "no", 0, ""},
    ParseCase{"Vehicles", "APC", "Invisible", "true", -1, "is not yes or no"},
    ParseCase{"Vehicles", "APC", "Invisible", "#2", 2, ""},
    ParseCase{"Air Units", "A-10", "Landable", "yes", 0, ""},
    ParseCase{"Air Units", "A-10", "Landable", "no", 1, ""}));
// clang-format on

// Every byte of every coded field, and a spread of words: the text of the value read
// back from a value's text is that text, so export then import keeps every value.
TEST(ValueTextRoundTrip, everyStoredValueOfEveryFieldSurvivesItsText) {
    for (const Category* category : qm::stats::allCategories()) {
        for (int unit = 0; category->hasUnit(unit); ++unit) {
            for (const Field& field : category->fields) {
                // Width depends on the unit as well as the field: a Cost of 300 fits the Mammoth
                // Tank's two bytes but is refused for the Triceratops, which has one.
                const bool word = qm::stats::isWord(field, unit);
                // The counter is wider than 16 bits because a 16-bit one would wrap before
                // reaching 0x10000 and the loop would not end. Bytes are tried one by one; words
                // go in steps of 251, so 0, 251, 502 and on to 65511, which is 262 values per
                // field.
                for (std::uint32_t stored = 0; stored < (word ? 0x10000U : 0x100U);
                     stored += word ? 251 : 1) {
                    const auto text =
                        qm::stats::valueText(field, unit, static_cast<std::uint16_t>(stored));
                    const auto parsed = qm::stats::parseValueText(field, unit, text);
                    // Assertions stop at the first bad value, so one broken conversion does not
                    // produce a failure for each of the values after it.
                    ASSERT_EQ(parsed.error, "") << field.name << " " << stored;
                    ASSERT_EQ(qm::stats::valueText(field, unit, parsed.stored), text);
                    // Numbers and "#N" texts stand for exactly one stored value, so here the
                    // number must match too. Other texts, such as "yes", may stand for several,
                    // and only their text is compared.
                    if (field.kind == qm::stats::FieldKind::Number || text.starts_with('#')) {
                        ASSERT_EQ(parsed.stored, stored) << field.name;
                    }
                }
            }
        }
    }
}

} // namespace
