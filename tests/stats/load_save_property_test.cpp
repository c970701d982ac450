// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a unit just as its load showed it, on random game files: every unit of every
// page, chosen one after another on one page as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "game_dir.h"
#include "gamefile/game_file.h"
#include "gamefile/whole_file.h"
#include "memory_page.h"
#include "property_seeds.h"
#include "random_game.h"
#include "stats/categories.h"
#include "stats/lists.h"
#include "stats/range_error.h"
#include "stats/record_transfer.h"
#include "table_bytes.h"

using namespace qm::stats;

namespace {

// The upper limits the pages' own numeric controls have (0: none).
constexpr int kPageLimits[] = {0, 10, 99, 127, 30000};

// Words are little-endian: the bytes 0x2C 0x01 give 0x012C, or 300. For a word the caller must
// make sure that offset + 1 is still inside the bytes.
std::uint16_t storedAt(const qmtest::Bytes& bytes, std::size_t offset, bool word) {
    return word ? static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8))
                : bytes[offset];
}

// Worked out here without calling encodeSide, so that the expected value does not depend on the
// code under test.
std::uint8_t sideCode(bool gdi, bool nod) {
    if (gdi)
        return nod ? 251 : 249;
    return nod ? 250 : 255;
}

// What a save writes for a field that a load has just shown, worked out from the stored
// value alone, or nothing when that save must fail. `before` is the page as the load
// found it, `after` as the load left it.
std::optional<std::uint16_t> savedAfterLoad(const Field& field, int unit, std::uint16_t stored,
                                            const qmtest::MemoryPage& before,
                                            const qmtest::MemoryPage& after) {
    const std::string_view control = field.controls[0];
    switch (field.kind) {
    case FieldKind::Number: {
        // Taken from the page after the load, since the limits for this unit are applied only
        // after the copy in `before` was made.
        const int limit = after.limitOf(control);
        // Words are signed: a stored 0xFED4 is -300. With no limit it goes back unchanged; with a
        // limit of 10 it is clamped to 0, and 300 to 10.
        const int value = isWord(field, unit) ? static_cast<std::int16_t>(stored) : stored;
        return static_cast<std::uint16_t>(limit == 0 ? value : std::clamp(value, 0, limit));
    }
    case FieldKind::Armour:
        // A level outside 1 to 5 shows no selection, which is saved as 0: a stored 77 becomes 0.
        return stored >= 1 && stored <= 5 ? stored : 0;
    case FieldKind::Weapon: {
        const std::size_t index = stored == 255 ? 25 : stored;
        // Codes 26 to 254 point past the list, so nothing is selected and the save has to fail.
        if (index >= listOf(field).size())
            return std::nullopt;
        // A stored 25 also shows "None" and is therefore saved as 255.
        return index == 25 ? 255 : stored;
    }
    case FieldKind::Construction: {
        if (stored % 2 == 0 && stored <= 8)
            return stored;
        // An unknown code leaves the list as the previous unit had it. With entry 3 still
        // selected, a stored 77 is saved as 6; with nothing selected yet, the save must fail.
        const int kept = before.selectedEntry(control);
        return kept < 0 ? std::nullopt : std::optional<std::uint16_t>(kept * 2);
    }
    case FieldKind::Side:
        if (stored == 249 || stored == 250 || stored == 251 || stored == 255)
            return stored;
        // An unknown code leaves both boxes alone, so the sides of the unit shown before are
        // saved.
        return sideCode(before.isChecked(field.controls[0]), before.isChecked(field.controls[1]));
    case FieldKind::Flag:
        return stored != 0 ? 1 : 0;
    case FieldKind::FlagExactlyOne:
        return stored == 1 ? 1 : 0;
    case FieldKind::InvertedFlag:
        return stored == 0 ? 0 : 1;
    }
    return std::nullopt;
}

class LoadThenSave : public testing::TestWithParam<std::uint32_t> {};

// Follows one page through all units of a category in random order and compares every save with
// savedAfterLoad. Choices left over from the previous unit are part of what is tested.
TEST_P(LoadThenSave, changesOnlyWhatTheLoadNormalizesAndOnlyInTheUnitsFields) {
    // The seed fixes the game bytes, the limits and the order, so a failing seed can be run again.
    std::mt19937 random(GetParam());
    qmtest::GameDir dir;
    ASSERT_TRUE(qmtest::writeFile(dir.gamePath(), qmtest::randomGameBytes(GetParam())));
    const std::string path = qmtest::apiPath(dir.gamePath());
    qm::GameFile file(path);
    file.open();
    // The test's own copy of the file contents, which has to be kept equal to the file after each
    // save.
    qmtest::Bytes stored = qm::readWholeFile(path);

    for (const Category* category : allCategories()) {
        // Shared by all units of the category on purpose: a fresh page per unit would lose the
        // leftover selections that unknown codes fall back on.
        qmtest::MemoryPage page(*category);
        for (const Field& field : category->fields)
            if (field.kind == FieldKind::Number && field.limit == LimitRule::Fixed)
                page.limits[std::string(field.controls[0])] =
                    kPageLimits[random() % std::size(kPageLimits)];
        std::vector<int> order(category->units.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), random);

        for (const int unit : order) {
            SCOPED_TRACE(std::string(category->caption) + ": " +
                         std::string(category->units[static_cast<std::size_t>(unit)]));
            // Must be copied before the unit, the limits and the load change the page.
            const qmtest::MemoryPage before = page;
            page.unit = unit;
            applyLimitsBeforeLoad(*category, unit, page);
            loadRecord(*category, category->row(unit), file, page);

            std::vector<std::optional<std::uint16_t>> expected;
            const auto row = category->row(unit);
            // Fields this unit lacks are skipped, so the list can be shorter than the category's
            // and matches it by order, not by index.
            for (std::size_t f = 0; f < category->fields.size(); ++f) {
                const Field& field = category->fields[f];
                if (isPresent(field, unit))
                    expected.push_back(savedAfterLoad(
                        field, unit,
                        storedAt(stored, static_cast<std::size_t>(row[f]), isWord(field, unit)),
                        before, page));
            }
            // SAVE as the editor makes it: every value checked first, then all put in at once.
            if (std::find(expected.begin(), expected.end(), std::nullopt) != expected.end()) {
                // One field that cannot be saved stops the whole record. File and copy stay as
                // they were, but the page keeps what it shows for the next unit.
                EXPECT_THROW(encodeRecord(*category, page), RangeError);
                continue;
            }
            qmtest::Bytes saved = stored;
            putEncodedRecord(saved, row, encodeRecord(*category, page));
            dir.setBytesAt(0, std::vector<int>(saved.begin(), saved.end()));

            // The binary search below needs these offsets in ascending order.
            const auto fieldBytes = qmtest::unitBytes(*category, unit);
            for (const std::size_t offset : qmtest::differingOffsets(stored, saved)) {
                EXPECT_TRUE(std::binary_search(fieldBytes.begin(), fieldBytes.end(), offset))
                    << "the save changed offset " << offset << ", outside the unit's fields";
            }
            auto next = expected.begin();
            for (std::size_t f = 0; f < category->fields.size(); ++f) {
                const Field& field = category->fields[f];
                if (!isPresent(field, unit))
                    continue;
                const auto offset = static_cast<std::size_t>(row[f]);
                // The first star reaches the optional and the second its value, which is present
                // because a missing one was ruled out above. The iterator moves on only for
                // present fields, in the order they were added.
                EXPECT_EQ(storedAt(saved, offset, isWord(field, unit)), **next++)
                    << field.name << " stored as " << storedAt(stored, offset, isWord(field, unit));
            }
            // Without this the next save would start from old bytes and write the previous unit's
            // fields back.
            stored = saved;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RandomGames, LoadThenSave, testing::ValuesIn(qmtest::propertySeeds(8)),
                         qmtest::SeedName());

} // namespace
