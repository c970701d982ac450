// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "row_name.h"
#include "stats/categories.h"

using namespace qm::stats;

namespace {

using qmtest::PrintTo;

// Checks the unit, field and offset tables of the categories against each other and against known
// values, without opening a game file. One group of tests runs over whole categories: table sizes,
// rising offsets within a row, and words that share no byte with another field. The others look
// units and fields up by name through indexOf, which gives the first match or -1, and check walls
// and single known offsets. A field's position in the field list is also its position in a unit's
// row, and its presence and width depend on the unit.
template <typename Names, typename NameOf>
int indexOf(const Names& names, std::string_view wanted, NameOf nameOf) {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (nameOf(names[i]) == wanted)
            return static_cast<int>(i);
    // Callers assert that the index is not negative before using it, since -1 cast to std::size_t
    // would be a huge index.
    return -1;
}

// Labels a failure, for example "Sandbag / Cost". The unit must be a valid index, as it is used
// unchecked.
std::string where(const Category& category, int unit, const Field& field) {
    return std::string(category.units[static_cast<std::size_t>(unit)]) + " / " +
           std::string(field.name);
}

// The counts are written by hand, so an entry lost from or added to a table fails here instead of
// shifting the rows unnoticed.
struct CategoryRow {
    const char* name;
    const Category* category;
    int unitCount;
    int fieldCount;
};
class OffsetTables : public testing::TestWithParam<CategoryRow> {};

TEST_P(OffsetTables, sizes) {
    const Category& category = *GetParam().category;
    EXPECT_EQ(static_cast<int>(category.units.size()), GetParam().unitCount);
    EXPECT_EQ(static_cast<int>(category.fields.size()), GetParam().fieldCount);
    // The offsets lie in one flat list with a slot for every unit and field, absent ones included:
    // Infantry needs 7 * 8 = 56, Buildings 22 * 15 = 330.
    EXPECT_EQ(static_cast<int>(category.offsets.size()),
              GetParam().unitCount * GetParam().fieldCount);
}

// Within a row the fields lie in field order; an absent field is held as 0.
TEST_P(OffsetTables, offsetsRiseWithinEachRow) {
    const Category& category = *GetParam().category;
    for (int unit = 0; category.hasUnit(unit); ++unit) {
        const auto row = category.row(unit);
        // Starting at 0 also demands that the first present field lies above 0, the value that
        // marks an absent one.
        std::int32_t previous = 0;
        int present = 0;
        for (std::size_t f = 0; f < category.fields.size(); ++f) {
            const Field& field = category.fields[f];
            if (!isPresent(field, unit)) {
                EXPECT_EQ(row[f], 0) << where(category, unit, field);
                // Skipping leaves previous at the last present field, so the order is checked
                // across the gap.
                continue;
            }
            ++present;
            // Strictly greater, so two fields at one offset fail as well as two in the wrong
            // order.
            EXPECT_GT(row[f], previous) << where(category, unit, field);
            previous = row[f];
        }
        // Walls have exactly four fields. Without this minimum, a unit whose fields all counted as
        // absent would pass on zeros alone.
        EXPECT_GE(present, 4);
    }
}

// A word also fills the byte after its offset: Mammoth Tank's Cost at 683928 takes 683929 too, so
// no field of that unit may start there. Records of different units are not compared.
TEST_P(OffsetTables, wordsOverlapNoOtherField) {
    const Category& category = *GetParam().category;
    for (int unit = 0; category.hasUnit(unit); ++unit) {
        const auto row = category.row(unit);
        // Filled completely before the check, because the field that a word would run into comes
        // later in the row.
        std::set<std::int32_t> taken;
        for (std::size_t f = 0; f < category.fields.size(); ++f)
            if (isPresent(category.fields[f], unit))
                taken.insert(row[f]);
        for (std::size_t f = 0; f < category.fields.size(); ++f) {
            const Field& field = category.fields[f];
            if (isPresent(field, unit) && isWord(field, unit)) {
                EXPECT_FALSE(taken.contains(row[f] + 1)) << where(category, unit, field);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stats, OffsetTables,
                         testing::Values(CategoryRow{"Infantry", &kInfantry, 7, 8},
                                         CategoryRow{"Vehicles", &kVehicles, 20, 15},
                                         CategoryRow{"Air Units", &kAirUnits, 5, 15},
                                         CategoryRow{"Naval Units", &kNavalUnits, 2, 15},
                                         CategoryRow{"Buildings", &kBuildings, 22, 15}),
                         qmtest::RowName());

TEST(OffsetTables, wallsHaveFourFields) {
    for (const char* wall : {"Sandbag", "Fence", "Concrete Wall"}) {
        const int unit =
            indexOf(kBuildings.units, wall, [](std::string_view name) { return name; });
        ASSERT_GE(unit, 0) << wall;
        std::vector<std::string> present;
        for (const Field& field : kBuildings.fields)
            if (isPresent(field, unit))
                present.emplace_back(field.name);
        // Compares the order too: the names are collected as they stand in the category's field
        // list.
        EXPECT_EQ(present,
                  std::vector<std::string>({"Build Level", "Cost", "Hit Points", "Buildable"}))
            << wall;
    }
}

// Offsets from the game's modding notes, looked up by unit and field name.
struct KnownOffsetRow {
    const char* name;
    const Category* category;
    const char* unit;
    const char* field;
    std::int32_t offset;
    // Whether the value takes two bytes for this unit; the same field can be a byte for one unit
    // and a word for another.
    bool word;
};
class KnownOffsets : public testing::TestWithParam<KnownOffsetRow> {};

TEST_P(KnownOffsets, matchTheTable) {
    const KnownOffsetRow& row = GetParam();
    const Category& category = *row.category;
    const int u = indexOf(category.units, row.unit, [](std::string_view name) { return name; });
    const int f = indexOf(category.fields, row.field, [](const Field& x) { return x.name; });
    // Both lookups must succeed before the casts below, so a misspelt name in a row fails here and
    // not as a wild index.
    ASSERT_GE(u, 0);
    ASSERT_GE(f, 0);
    EXPECT_EQ(category.row(u)[static_cast<std::size_t>(f)], row.offset);
    EXPECT_EQ(isWord(category.fields[static_cast<std::size_t>(f)], u), row.word);
}

// Some rows pair up to pin the width per unit: Cost is a byte for Minigunner and a word for
// Grenadier, and Power Made is a byte for Power Plant and a word for Adv. Power Plant.
INSTANTIATE_TEST_SUITE_P(
    OffsetTables, KnownOffsets,
    testing::Values(
        KnownOffsetRow{"Minigunner Speed", &kInfantry, "Minigunner", "Speed", 256132, false},
        KnownOffsetRow{"Minigunner Cost", &kInfantry, "Minigunner", "Cost", 256149, false},
        KnownOffsetRow{"Grenadier Cost", &kInfantry, "Grenadier", "Cost", 256225, true},
        KnownOffsetRow{"Rocket Infantry Sight", &kInfantry, "Rocket Infantry", "Sight", 256312,
                       false},
        KnownOffsetRow{"Commando Tech Level", &kInfantry, "Commando", "Tech Level", 256689, false},
        KnownOffsetRow{"Mammoth Tank Cost", &kVehicles, "Mammoth Tank", "Cost", 683928, true},
        KnownOffsetRow{"Light Tank Cost", &kVehicles, "Light Tank", "Cost", 683680, true},
        KnownOffsetRow{"Triceratops Cost", &kVehicles, "Triceratops", "Cost", 685537, false},
        KnownOffsetRow{"Stealth Tank Hit Points", &kVehicles, "Stealth Tank", "Hit Points", 683566,
                       false},
        KnownOffsetRow{"Viceroid Secondary Weapon", &kVehicles, "Viceroid", "Secondary Weapon",
                       683296, false},
        KnownOffsetRow{"Stegosaurus Tech Level", &kVehicles, "Stegosaurus", "Tech Level", 685956,
                       false},
        KnownOffsetRow{"Concrete Wall Buildable", &kBuildings, "Concrete Wall", "Buildable", 48040,
                       false},
        KnownOffsetRow{"Sandbag Cost", &kBuildings, "Sandbag", "Cost", 47783, false},
        KnownOffsetRow{"Temple of NOD Power Req.", &kBuildings, "Temple of NOD", "Power Req.",
                       40210, true},
        KnownOffsetRow{"Power Plant Power Made", &kBuildings, "Power Plant", "Power Made", 42052,
                       false},
        KnownOffsetRow{"Adv. Power Plant Power Made", &kBuildings, "Adv. Power Plant", "Power Made",
                       42180, true},
        KnownOffsetRow{"Silo Tiberium Storage", &kBuildings, "Silo", "Tiberium Storage", 41390,
                       true},
        KnownOffsetRow{"Repair Bay Tech Level", &kBuildings, "Repair Bay", "Tech Level", 43052,
                       false},
        KnownOffsetRow{"HoverCraft Speed", &kNavalUnits, "HoverCraft", "Speed", 684152, false},
        KnownOffsetRow{"A-10 Speed", &kAirUnits, "A-10", "Speed", 2136, false}),
    qmtest::RowName());

} // namespace
