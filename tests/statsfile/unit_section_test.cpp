// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's pieces of the format: sections without a heading, and the changed fields.
#include <gtest/gtest.h>

#include <span>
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

// The sample game's Mammoth Tank, as export writes it (tools/sample_game.cpp makes it).
// Its lines in the order the Vehicles page reads, which is not field order.
const std::string kMammothTank = "[Vehicles: Mammoth Tank]\n"
                                 "Cost = 2000\n"
                                 "Buildable = no\n"
                                 "Side = GDI\n"
                                 "Tech Level = 5\n"
                                 "Build Level = 9\n"
                                 "Hit Points = 340\n"
                                 "Speed = 8\n"
                                 "Armour = Level 2\n"
                                 "Sight = 10\n"
                                 "Invulnerable = yes\n"
                                 "Burst (2) = no\n"
                                 "Cloaked = no\n"
                                 "Invisible = no\n"
                                 "Primary Weapon = 277mm Rockets\n"
                                 "Secondary Weapon = Ballistic Charges\n";

TEST(UnitSectionTest, SectionsAreExportsTextWithoutItsHeading) {
    const auto bytes = qm::sample::sampleGameBytes();
    std::vector<FieldLine> lines;
    for (const FieldRef& ref : fieldsOf(qm::stats::kVehicles, 5))
        lines.push_back({ref, storedText(bytes, ref), {}});
    EXPECT_EQ(sectionsText(lines), kMammothTank);
    EXPECT_EQ(statsFileText("heading", lines), "; heading\n\n" + kMammothTank);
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
    EXPECT_EQ(lines[0].comment, "default 2000");
    EXPECT_EQ(lines[1].ref.fieldName(), "Cloaked");
    EXPECT_EQ(lines[1].value, "#2");
    EXPECT_EQ(lines[1].comment, "default yes");
    EXPECT_TRUE(changedLines(backup, backup).empty());
}

// Each image is named, so that a program can say which file is cut off.
TEST(UnitSectionTest, ChangedLinesOfAShortImageSayWhichImage) {
    const auto whole = qm::sample::sampleGameBytes();
    const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + 1000);
    const auto failure = [](std::span<const std::uint8_t> game,
                            std::span<const std::uint8_t> backup) -> std::string {
        try {
            changedLines(game, backup);
            return "none";
        } catch (const ShortImage& error) {
            return std::string(error.image() == ShortImage::Image::Game ? "game" : "backup") +
                   ": " + error.what();
        }
    };
    EXPECT_EQ(failure(whole, cut), "backup: Read beyond end of file");
    EXPECT_EQ(failure(cut, whole), "game: Read beyond end of file");
    // Both cut off: the game file is named, as it is read first.
    EXPECT_EQ(failure(cut, cut), "game: Read beyond end of file");
    EXPECT_THROW(changedLines(whole, cut), qm::FileError);
}

} // namespace
