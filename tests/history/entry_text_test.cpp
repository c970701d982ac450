// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history's text: each action's entry as the player reads it, and reading it back.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <string>
#include <vector>

#include "history/entry_text.h"
#include "history/local_time.h"
#include "history_fixture.h"
#include "row_name.h"
#include "stats/categories.h"

namespace {

using qm::history::Action;
using qm::statsfile::FieldRef;

// Turns the difference between two sets of stats bytes into a history entry's text, compares it
// with the exact text a row expects, then parses it back. A row's fields are stored in both
// buffers, fieldChanges finds what differs, and entryText words that with the row's number, time
// and action. An outcome line is added before parseHistoryText, so the entry read back must also
// count as written and confirmed. A separate test covers the time text and its offset from UTC.
struct Set {
    FieldRef ref;
    // The raw 16 bits as stored, whose meaning depends on the field: 1 reads as "no" for Landable
    // but as "yes" for Buildable, and 65236, the cast of -300, reads as "-300" for Cost. A weapon
    // number without a name, such as 200, reads as "#200".
    std::uint16_t before;
    std::uint16_t after;
};

struct TextRow {
    std::string name;
    int number;
    std::string time;
    Action action;
    // In no particular order: the changes are derived from the bytes, so DefaultAll lists Orca
    // second here while its text begins with it.
    std::vector<Set> fields;
    std::string expected;
};

class EntryTextTest : public ::testing::TestWithParam<TextRow> {};

FieldRef ref(std::string_view page, std::string_view unit, std::string_view name) {
    return HistoryTest::field(page, unit, name);
}

// Gives a unit's index within its category by name. The result keeps the category's address, so
// the category has to outlive it. An unknown name is recorded as a failure and gives an empty
// reference.
qm::statsfile::UnitRef unit(const qm::stats::Category& category, std::string_view name) {
    for (int index = 0; category.hasUnit(index); ++index)
        if (category.units[static_cast<std::size_t>(index)] == name)
            return {&category, index};
    ADD_FAILURE() << name;
    return {};
}

TEST_P(EntryTextTest, readsAsTheStatsFileWritesTheFields) {
    // Both buffers start out equal, so the row's fields are the only differences fieldChanges can
    // find. They must be large enough for the offset of each field stored below.
    std::vector<std::uint8_t> before(1 << 20);
    auto after = before;
    for (const Set& set : GetParam().fields) {
        qm::statsfile::setStoredValue(before, set.ref, set.before);
        qm::statsfile::setStoredValue(after, set.ref, set.after);
    }
    // A row without fields gives no changes here, and its entry is then the heading alone, with
    // "(0 fields)".
    const auto changes = qm::history::fieldChanges(before, after);
    const std::string text =
        qm::history::entryText(GetParam().number, GetParam().time, GetParam().action, changes);
    EXPECT_EQ(text, GetParam().expected);

    // Read back with its outcome line: the same entry, whatever order it was written in.
    const auto parsed =
        qm::history::parseHistoryText(text + qm::history::outcomeLine(GetParam().number, true));
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_EQ(parsed.problems.size(), 0U) << parsed.problems.front().what;
    ASSERT_EQ(parsed.entries.size(), 1U);
    const auto& entry = parsed.entries.front();
    EXPECT_EQ(entry.number, GetParam().number);
    EXPECT_EQ(entry.time, GetParam().time);
    EXPECT_EQ(entry.program, GetParam().action.program);
    EXPECT_TRUE(entry.written && entry.confirmed && !entry.damaged);
    // The text lists a unit's fields as its page reads them, not in field order.
    ASSERT_EQ(entry.changes.size(), changes.size());
    // With the counts already equal, finding each change by its offset shows that none was lost
    // and none added, whatever the order.
    for (const auto& change : changes) {
        const auto read =
            std::find_if(entry.changes.begin(), entry.changes.end(),
                         [&](const auto& c) { return c.ref.offset() == change.ref.offset(); });
        // Has to stop the test here, as the two lines below dereference the iterator.
        ASSERT_NE(read, entry.changes.end()) << change.ref.fieldName();
        EXPECT_EQ(read->before, change.before);
        EXPECT_EQ(read->after, change.after);
    }
}

const auto kLightTank = unit(qm::stats::kVehicles, "Light Tank");
const auto kMammoth = unit(qm::stats::kVehicles, "Mammoth Tank");
// Two units of which the Reset row changes only the Fence: the heading names both, in the order
// given, while the field count and the sections cover only what changed.
const std::vector<qm::statsfile::UnitRef> kResetUnits = {kMammoth,
                                                         unit(qm::stats::kBuildings, "Fence")};

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryAction, EntryTextTest, ::testing::Values(
    TextRow{"Save", 12, "2026-12-17 22:03:11 +01:00",
            qm::history::saveOf(qm::history::kEditorProgram, qm::stats::kVehicles, kLightTank.unit),
            {{ref("Vehicles", "Light Tank", "Cost"), 600, 700}, {ref("Vehicles", "Light Tank", "Speed"), 8, 9}},
            "\n#12 2026-12-17 22:03:11 +01:00 quartermaster: SAVE of \"Vehicles: Light Tank\" (2 fields)\n"
            "[Vehicles: Light Tank]\n"
            "Cost = 700 ; was 600\n"
            "Speed = 9 ; was 8\n"},
    TextRow{"DefaultAll", 3, "2026-01-05 09:00:00 -05:30",
            qm::history::defaultAll(qm::history::kEditorProgram),
            {{ref("Vehicles", "Light Tank", "Primary Weapon"), 200, 8},
             {ref("Air Units", "Orca", "Landable"), 0, 1},
             {ref("Vehicles", "Light Tank", "Armour"), 2, 1}},
            "\n#3 2026-01-05 09:00:00 -05:30 quartermaster: Default All (3 fields)\n"
            "[Air Units: Orca]\n"
            "Landable = no ; was yes\n"
            "\n"
            "[Vehicles: Light Tank]\n"
            "Armour = Level 1 ; was Level 2\n"
            "Primary Weapon = Grenade ; was #200\n"},
    TextRow{"Import", 1, "2026-12-17 23:59:59 +00:00",
            qm::history::importOf(qm::history::kCliProgram, "my mod\n(2).ini"),
            {{ref("Vehicles", "Mammoth Tank", "Cost"), 250, static_cast<std::uint16_t>(-300)}},
            "\n#1 2026-12-17 23:59:59 +00:00 quartermaster-cli: import of my mod (2).ini (1 field)\n"
            "[Vehicles: Mammoth Tank]\n"
            "Cost = -300 ; was 250\n"},
    TextRow{"TableSave", 40, "2026-12-17 22:03:11 +01:00",
            qm::history::tableSaveOf(qm::history::kEditorProgram, qm::stats::kVehicles),
            {{ref("Vehicles", "Light Tank", "Cost"), 600, 650}, {ref("Vehicles", "Mammoth Tank", "Cost"), 250, 300}},
            "\n#40 2026-12-17 22:03:11 +01:00 quartermaster: table Save of Vehicles (2 fields)\n"
            "[Vehicles: Light Tank]\n"
            "Cost = 650 ; was 600\n"
            "\n"
            "[Vehicles: Mammoth Tank]\n"
            "Cost = 300 ; was 250\n"},
    TextRow{"Reset", 7, "2026-12-17 22:03:11 +01:00",
            qm::history::resetOf(qm::history::kCliProgram, kResetUnits),
            {{ref("Buildings", "Fence", "Buildable"), 0, 1}},
            "\n#7 2026-12-17 22:03:11 +01:00 quartermaster-cli: reset of \"Vehicles: Mammoth Tank\", \"Buildings: Fence\" (1 field)\n"
            "[Buildings: Fence]\n"
            "Buildable = yes ; was no\n"},
    TextRow{"Undo", 13, "2026-12-17 22:04:00 +01:00",
            qm::history::undoOf(qm::history::kCliProgram, 12),
            {{ref("Vehicles", "Light Tank", "Cost"), 700, 600}},
            "\n#13 2026-12-17 22:04:00 +01:00 quartermaster-cli: undo of #12 (1 field)\n"
            "[Vehicles: Light Tank]\n"
            "Cost = 600 ; was 700\n"},
    TextRow{"NoField", 2, "2026-12-17 22:03:11 +01:00",
            qm::history::defaultAll(qm::history::kEditorProgram), {},
            "\n#2 2026-12-17 22:03:11 +01:00 quartermaster: Default All (0 fields)\n"}),
    qmtest::RowName());
// clang-format on

TEST(LocalTimeText, hasTheOffsetFromUtcInHoursAndMinutes) {
    // Months count from 0 and years from 1900, so 11 is December and 2026 is stored as 126.
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 7;
    local.tm_hour = 9;
    local.tm_min = 5;
    local.tm_sec = 3;
    EXPECT_EQ(qm::history::timeText(local, 60), "2026-12-07 09:05:03 +01:00");
    // The minutes are split by size and the sign goes in front: 330 is 5 times 60 plus 30, giving
    // -05:30. Rounding down instead would give -06:30.
    EXPECT_EQ(qm::history::timeText(local, -330), "2026-12-07 09:05:03 -05:30");
    EXPECT_EQ(qm::history::timeText(local, 0), "2026-12-07 09:05:03 +00:00");
    // The clock's own: 26 characters, the date first.
    const std::string now = qm::history::localTimeText(std::time(nullptr));
    // Ten characters of date, a space, eight of time, a space and six of offset make 26. The value
    // itself depends on the clock, so only the shape is checked.
    EXPECT_EQ(now.size(), 26U) << now;
    EXPECT_EQ(now[4], '-') << now;
}

} // namespace
