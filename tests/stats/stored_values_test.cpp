// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader of units: by name or through the open game file, the same values, read
// at the unit's own offsets, and a file too short to hold the unit is said as such.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "file_bytes.h"
#include "gamefile/file_error.h"
#include "gamefile/game_file.h"
#include "stats/categories.h"
#include "stats/stored_values.h"
#include "temp_dir.h"
#include "tools/sample_game.h"

using namespace qm::stats;

namespace {

std::size_t fieldNamed(const Category& category, std::string_view name) {
    for (std::size_t i = 0; i < category.fields.size(); ++i)
        if (category.fields[i].name == name)
            return i;
    ADD_FAILURE() << name;
    return 0;
}

class StoredValuesTest : public testing::Test {
protected:
    qmtest::TempDir dir_;
    std::string path_ = qmtest::apiPath(dir_ / "vantor95.exe");
};

TEST_F(StoredValuesTest, byNameAndThroughTheOpenFileTheUnitsOwnValues) {
    const auto bytes = qm::sample::sampleGameBytes();
    ASSERT_TRUE(qmtest::writeFile(dir_ / "vantor95.exe", bytes));
    qm::GameFile file(path_);
    file.open();
    for (const Category* category : allCategories())
        for (int unit = 0; category->hasUnit(unit); ++unit) {
            const auto byName = readUnitValues(path_, *category, unit);
            ASSERT_TRUE(byName) << category->caption << " " << unit;
            EXPECT_EQ(*byName, readUnitValues(file, *category, unit));
            for (std::size_t f = 0; f < category->fields.size(); ++f)
                EXPECT_EQ((*byName)[f].has_value(), isPresent(category->fields[f], unit));
        }
    // The sample's Mammoth Tank, as the tables place it: Cost a word, Speed a byte.
    const auto mammoth = readUnitValues(path_, kVehicles, 5);
    EXPECT_EQ((*mammoth)[fieldNamed(kVehicles, "Cost")], 2000);
    EXPECT_EQ((*mammoth)[fieldNamed(kVehicles, "Speed")], 8);
}

// Cut one byte short of the end of the unit's last field: no value is made up for it.
TEST_F(StoredValuesTest, aFileThatEndsInsideTheUnitHoldsNoValuesForIt) {
    const auto bytes = qm::sample::sampleGameBytes();
    const Stretch mammoth = recordStretch(kVehicles, 5, kVehicles.row(5));
    ASSERT_TRUE(qmtest::writeFile(
        dir_ / "vantor95.exe",
        {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(mammoth.end - 1)}));
    EXPECT_EQ(readUnitValues(path_, kVehicles, 5), std::nullopt);
    qm::GameFile file(path_);
    file.open();
    try {
        readUnitValues(file, kVehicles, 5);
        ADD_FAILURE() << "read a unit the file does not hold";
    } catch (const qm::FileError& error) {
        EXPECT_EQ(error.code(), qm::kReadBeyondEndOfFile);
    }
    EXPECT_EQ(readUnitValues(qmtest::apiPath(dir_ / "missing.exe"), kVehicles, 5), std::nullopt);
    EXPECT_TRUE(readUnitValues(path_, kVehicles, 4)) << "the unit before it is whole";
}

} // namespace
