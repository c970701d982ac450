// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's pieces of the format: sections without a heading, and the changed fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamefile/file_error.h"
#include "stats/categories.h"
#include "statsfile/unit_section.h"
#include "table_bytes.h"
#include "tools/sample_game.h"

using namespace qm::statsfile;

namespace {

void setWord(std::vector<std::uint8_t>& bytes, std::int32_t offset, int value) {
    bytes[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(value >> 8);
}

TEST(UnitSectionTest, SectionsAreExportsTextWithoutItsHeading) {
    const auto bytes = qm::sample::sampleGameBytes();
    std::vector<FieldLine> lines;
    for (const FieldRef& ref : fieldsOf(qm::stats::kVehicles, 5))
        lines.push_back({ref, storedText(bytes, ref), {}});
    const std::string sections = sectionsText(lines);
    EXPECT_EQ("; heading\n\n" + sections, statsFileText("heading", lines));
    EXPECT_TRUE(sections.starts_with("[Vehicles: Mammoth Tank]\nSpeed = "));
    EXPECT_EQ(sectionsText({}), "");
}

TEST(UnitSectionTest, ChangedLinesAreTheFieldsWhoseTextDiffers) {
    const auto backup = qm::sample::sampleGameBytes();
    auto game = backup;
    setWord(game, qmtest::offsetOf(qm::stats::kVehicles, "Mammoth Tank", "Cost"), 1500);
    // Any byte but 0 sets this flag, but 2 is a byte of its own: it is a change, written
    // as #2 so that importing the lines gives back that very byte.
    const auto cloaked =
        static_cast<std::size_t>(qmtest::offsetOf(qm::stats::kVehicles, "Mammoth Tank", "Cloaked"));
    auto flagged = backup;
    flagged[cloaked] = 1;
    game[cloaked] = 2;

    const auto lines = changedLines(game, flagged);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].ref.fieldName(), "Cost");
    EXPECT_EQ(lines[0].value, "1500");
    EXPECT_EQ(lines[0].comment, "default " + storedText(backup, lines[0].ref));
    EXPECT_EQ(lines[1].ref.fieldName(), "Cloaked");
    EXPECT_EQ(lines[1].value, "#2");
    EXPECT_TRUE(changedLines(backup, backup).empty());
}

TEST(UnitSectionTest, ChangedLinesOfAShortFileFail) {
    const auto game = qm::sample::sampleGameBytes();
    const std::vector<std::uint8_t> shortBackup(game.begin(), game.begin() + 1000);
    EXPECT_THROW(changedLines(game, shortBackup), qm::FileError);
}

} // namespace
