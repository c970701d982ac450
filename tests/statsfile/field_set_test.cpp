// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a write changed, as the views of the game file are told it.
#include <gtest/gtest.h>

#include "stats/categories.h"
#include "statsfile/field_set.h"
#include "tools/sample_game.h"

using namespace qm::statsfile;
using qm::stats::kInfantry;
using qm::stats::kVehicles;

namespace {

// The Vehicles page's stretch of the sample game.
PagePart vehiclesPart() {
    const auto whole = qm::sample::sampleGameBytes();
    PagePart part;
    part.base = 683290; // Viceroid's Speed, the page's first field
    part.bytes.assign(whole.begin() + static_cast<std::ptrdiff_t>(part.base),
                      whole.begin() + 685957);
    return part;
}

void setByte(PagePart& part, std::size_t offset, std::uint8_t value) {
    part.bytes[offset - part.base] = value;
}

} // namespace

TEST(ChangedFields, namesTheFieldsWhoseBytesDiffer) {
    const PagePart before = vehiclesPart();
    PagePart after = before;
    setByte(after, 683928, static_cast<std::uint8_t>(after.bytes[683928 - after.base] + 1));
    setByte(after, 683681, static_cast<std::uint8_t>(after.bytes[683681 - after.base] ^ 0x40));
    const FieldSet changed = changedFields(kVehicles, before, after);
    ASSERT_EQ(changed.size(), 2U);
    // The low byte of Mammoth Tank's Cost word, and the high byte of Light Tank's.
    EXPECT_TRUE(changed.contains(kVehicles, 5, 6));
    EXPECT_TRUE(changed.contains(kVehicles, 3, 6));
    EXPECT_FALSE(changed.contains(kVehicles, 5, 8));
    EXPECT_TRUE(changed.touches(kVehicles, 3));
    EXPECT_FALSE(changed.touches(kVehicles, 4));
    EXPECT_FALSE(changed.touches(kInfantry));
}

TEST(ChangedFields, ignoresBytesBetweenFields) {
    const PagePart before = vehiclesPart();
    PagePart after = before;
    setByte(after, 683291, 0xEE); // between Viceroid's Speed and Armour
    EXPECT_TRUE(changedFields(kVehicles, before, after).empty());
}

TEST(ChangedFields, countsAFieldTheFileNoLongerHoldsAsChanged) {
    const PagePart before = vehiclesPart();
    PagePart after = before;
    after.bytes.resize(685956 - after.base); // cut before Stegosaurus's Tech Level
    const FieldSet changed = changedFields(kVehicles, before, after);
    ASSERT_EQ(changed.size(), 1U);
    EXPECT_TRUE(changed.contains(kVehicles, 19, 14));
}

TEST(FieldSet, holdsEachFieldOnce) {
    FieldSet set;
    set.insert(FieldRef{&kVehicles, 2, 6});
    set.insert(FieldRef{&kVehicles, 2, 6});
    FieldSet other;
    other.insert(FieldRef{&kVehicles, 2, 6});
    other.insert(FieldRef{&kInfantry, 0, 1});
    set.insert(other);
    EXPECT_EQ(set.size(), 2U);
    EXPECT_TRUE(set.touches(kInfantry, 0));
}
