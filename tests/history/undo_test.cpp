// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo through the history: byte-exact for every kind of write, refused where the
// game file changed since, and stepping back through the history one entry at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history_reading.h"
#include "history/undo.h"
#include "history_fixture.h"
#include "row_name.h"
#include "stats/categories.h"

namespace {

using qm::history::kCliProgram;
using qm::history::UndoRefused;
using Reason = UndoRefused::Reason;
using Values = std::vector<std::pair<qm::statsfile::FieldRef, std::uint16_t>>;

// Fixture whose helpers bind undo and redo to the fixture's history, its game rewrite and the
// command-line program, so that a test picks at most an entry. Tests put writes in through the
// inherited write(); each write, undo and redo then takes the next entry number, counted from 1,
// and the expected numbers below rest on that count.
class UndoTest : public HistoryTest {
protected:
    // Without an entry the history picks the target itself: the newest write that is not undone at
    // the moment.
    qm::history::UndoResult undo(std::optional<int> entry = std::nullopt) {
        return qm::history::undo(kHistory, kCliProgram, entry, {}, gameRewrite());
    }
    // Takes no entry: a redo goes to the newest undo not yet taken back.
    qm::history::UndoResult redo() {
        return qm::history::redo(kHistory, kCliProgram, {}, gameRewrite());
    }
    // The refusal of `step`, which must write nothing, neither to the game nor to the history.
    template <typename Step> UndoRefused refusal(Step&& step) {
        // Both snapshots have to be taken before the step runs, or a write made just before the
        // throw would go unnoticed.
        const auto game = gameBytes();
        const auto text = historyText();
        try {
            step();
        } catch (const UndoRefused& refused) {
            // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return without a value
            // and cannot be used in a function that returns one.
            EXPECT_EQ(gameBytes(), game);
            EXPECT_EQ(historyText(), text);
            return refused;
        }
        // Reached only if the step returned normally; an exception of another type passes through
        // to GoogleTest. The failure is recorded without stopping, so a placeholder goes back for
        // the caller's own checks to run on.
        ADD_FAILURE() << "not refused";
        return UndoRefused(Reason::NothingToUndo, -1, "");
    }
};

// One kind of write: the action recorded in the history and all the field values that go into its
// single entry.
struct KindRow {
    std::string name;
    qm::history::Action action;
    Values values;
};

// WithParamInterface instead of TestWithParam, because UndoTest already brings in testing::Test
// and TestWithParam would add it a second time.
class UndoEachKindTest : public UndoTest, public ::testing::WithParamInterface<KindRow> {};

// Runs each kind through four entries: the write is #1, its undo #2, the redo #3 and the second
// undo #4. The game must alternate between exactly two states, before and after.
TEST_P(UndoEachKindTest, undoThenRedoGivesBackTheBytesExactly) {
    const auto before = gameBytes();
    ASSERT_EQ(write(GetParam().action, GetParam().values), 1);
    const auto after = gameBytes();
    // A row whose values the game already held would make the comparisons below pass without any
    // undo at work.
    ASSERT_NE(after, before);

    const auto undone = undo();
    // The target is the write taken back, the entry is the number the undo itself got in the
    // history.
    EXPECT_EQ(undone.step.target, 1);
    EXPECT_EQ(undone.entry, 2);
    EXPECT_EQ(gameBytes(), before);
    const auto redone = redo();
    // The redo names the write #1 as its target, not the undo #2 it takes back.
    EXPECT_EQ(redone.step.target, 1);
    EXPECT_EQ(redone.entry, 3);
    EXPECT_EQ(gameBytes(), after);
    // Undone again after its redo, in one step however many fields it changed.
    EXPECT_EQ(undo().step.target, 1);
    EXPECT_EQ(gameBytes(), before);

    const auto read = history();
    // ASSERT, because the lines below index up to entries[3].
    ASSERT_EQ(read.entries.size(), 4U);
    EXPECT_EQ(read.entries[1].what, "undo of #1");
    EXPECT_EQ(read.entries[2].what, "redo of #1");
    EXPECT_EQ(read.entries[3].what, "undo of #1");
    // The redo #3 cancelled the undo #2, so the undo that counts for #1 is now #4.
    EXPECT_EQ(read.entries[0].undoneBy, 4);
    for (const auto& entry : read.entries) {
        EXPECT_TRUE(entry.written && entry.confirmed) << entry.number;
        // An undo or redo records as many changes as the write: the Save row sets three fields, so
        // all four entries hold three.
        EXPECT_EQ(entry.changes.size(), read.entries[0].changes.size()) << entry.number;
    }
}

// The unit named by the Reset row's action. The row lists its field values separately, so a change
// of unit here needs a matching change there.
const std::vector<qm::statsfile::UnitRef> kResetUnits = {{&qm::stats::kVehicles, 5}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryKind, UndoEachKindTest, ::testing::Values(
    KindRow{"Save", qm::history::saveOf(qm::history::kEditorProgram, qm::stats::kVehicles, 3),
            {{HistoryTest::field("Vehicles", "Light Tank", "Cost"), 1234},
             {HistoryTest::field("Vehicles", "Light Tank", "Armour"), 4},
             {HistoryTest::field("Vehicles", "Light Tank", "Primary Weapon"), 200}}},
    KindRow{"DefaultAll", qm::history::defaultAll(qm::history::kEditorProgram),
            {{HistoryTest::field("Vehicles", "Mammoth Tank", "Cost"), 0},
             {HistoryTest::field("Air Units", "Orca", "Landable"), 1},
             {HistoryTest::field("Infantry", "Commando", "Side"), 7},
             {HistoryTest::field("Buildings", "Fence", "Buildable"), 0},
             {HistoryTest::field("Buildings", "Adv. Power Plant", "Power Made"), 10000}}},
    KindRow{"Import", qm::history::importOf(kCliProgram, "mod.ini"),
            {{HistoryTest::field("Vehicles", "APC", "Speed"), 201},
             {HistoryTest::field("Vehicles", "APC", "Cost"), static_cast<std::uint16_t>(-300)},
             {HistoryTest::field("Naval Units", "GunBoat", "Cost"), 5}}},
    KindRow{"TableSave", qm::history::tableSaveOf(qm::history::kEditorProgram, qm::stats::kVehicles),
            {{HistoryTest::field("Vehicles", "Light Tank", "Cost"), 11},
             {HistoryTest::field("Vehicles", "Medium Tank", "Cost"), 22},
             {HistoryTest::field("Vehicles", "Mammoth Tank", "Cost"), 33}}},
    KindRow{"Reset", qm::history::resetOf(kCliProgram, kResetUnits),
            {{HistoryTest::field("Vehicles", "Mammoth Tank", "Speed"), 1},
             {HistoryTest::field("Vehicles", "Mammoth Tank", "Armour"), 1}}}),
    qmtest::RowName());
// clang-format on

TEST_F(UndoTest, aFieldChangedSinceRefusesTheWholeUndoNamingBothValues) {
    // Three fields in one entry, of which Cost and Armour are changed later while Speed keeps its
    // 9. Speed must not appear among the conflicts, and must not be undone on its own either.
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    const auto speed = field("Vehicles", "Light Tank", "Speed");
    const auto armour = field("Vehicles", "Light Tank", "Armour");
    ASSERT_EQ(write(qm::history::saveOf(kCliProgram, qm::stats::kVehicles, 3),
                    {{cost, 700}, {speed, 9}, {armour, 3}}),
              1);
    // Changed by a program that keeps no history: refused all the same.
    setField(cost, 650);
    setField(armour, 5);

    // The helper compares the whole game file, so it would also catch an undo that put back Speed
    // before refusing.
    const auto refused = refusal([&] { undo(); });
    EXPECT_EQ(refused.reason(), Reason::FieldsChanged);
    EXPECT_EQ(refused.entry(), 1);
    // ASSERT guards the indexing below.
    ASSERT_EQ(refused.conflicts().size(), 2U);
    // In the order of the entry, which is the page's: Cost first on Vehicles.
    EXPECT_EQ(refused.conflicts()[0].ref.fieldName(), "Cost");
    // Expected is what the entry wrote, found is what the game holds now.
    EXPECT_EQ(refused.conflicts()[0].expected, "700");
    EXPECT_EQ(refused.conflicts()[0].found, "650");
    EXPECT_EQ(refused.conflicts()[1].ref.fieldName(), "Armour");
    // Armour is reported by its list text, not by number: 3 reads "Level 3".
    EXPECT_EQ(refused.conflicts()[1].expected, "Level 3");
    EXPECT_EQ(refused.conflicts()[1].found, "Level 5");
    EXPECT_EQ(std::string(refused.what()),
              "#1 cannot be undone: vantor95.exe no longer holds what it wrote:\n"
              "  Vehicles: Light Tank: Cost is 650 now, not 700\n"
              "  Vehicles: Light Tank: Armour is Level 5 now, not Level 3");

    // Put back as #1 left them, it undoes.
    setField(cost, 700);
    // The refusal added no entry and left #1 open, so once both values match again the same undo
    // goes through.
    setField(armour, 3);
    EXPECT_EQ(undo().step.target, 1);
}

// The mirror case: a redo checks the game against what the undo wrote back, not against what the
// write had stored.
TEST_F(UndoTest, aRedoOverAFieldChangedSinceIsRefusedToo) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    // Read from the game instead of written as a number, as the message below has to quote it.
    const auto before = fieldValue(cost);
    write(qm::history::saveOf(kCliProgram, qm::stats::kVehicles, 3), {{cost, 700}});
    undo();
    setField(cost, 5);
    const auto refused = refusal([&] { redo(); });
    EXPECT_EQ(refused.reason(), Reason::FieldsChanged);
    // The write is #1 and its undo #2, so the message names #2 as the last to write the field and
    // the earlier cost as the value it expected.
    EXPECT_EQ(std::string(refused.what()),
              "#1 cannot be redone: vantor95.exe no longer holds what its undo #2 wrote back:\n"
              "  Vehicles: Light Tank: Cost is 5 now, not " +
                  std::to_string(before));
}

// Three writes to three different fields give the states s0 to s3, so each step back or forward
// must land on exactly one of them.
TEST_F(UndoTest, repeatedUndoStepsBackAndRedoTakesBackTheNewestUndo) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    const auto speed = field("Vehicles", "Light Tank", "Speed");
    const auto armour = field("Vehicles", "Light Tank", "Armour");
    const auto save = qm::history::saveOf(kCliProgram, qm::stats::kVehicles, 3);
    const auto s0 = gameBytes();
    write(save, {{cost, 700}});
    const auto s1 = gameBytes();
    write(save, {{speed, 9}});
    const auto s2 = gameBytes();
    write(save, {{armour, 4}});
    const auto s3 = gameBytes();

    EXPECT_EQ(undo().step.target, 3);
    EXPECT_EQ(gameBytes(), s2);
    // The second undo passes over the undo just made, #4, and goes on to the next older write, #2.
    EXPECT_EQ(undo().step.target, 2);
    EXPECT_EQ(gameBytes(), s1);
    // Redo runs in the reverse order of the undos: #5, the undo of #2, is the newest, then #4, the
    // undo of #3.
    EXPECT_EQ(redo().step.target, 2);
    EXPECT_EQ(gameBytes(), s2);
    EXPECT_EQ(redo().step.target, 3);
    EXPECT_EQ(gameBytes(), s3);
    // Entries #6 and #7 have taken back both undos, so no undo is left to redo.
    EXPECT_EQ(refusal([&] { redo(); }).reason(), Reason::NothingToRedo);
    // Redone writes count as undoable again, newest first.
    for (const int target : {3, 2, 1})
        EXPECT_EQ(undo().step.target, target);
    EXPECT_EQ(gameBytes(), s0);
    const auto none = refusal([&] { undo(); });
    EXPECT_EQ(none.reason(), Reason::NothingToUndo);
    EXPECT_EQ(std::string(none.what()), "There is no write in the history left to undo.");
}

// Sets up #1 as a write, #2 as its undo and #3 as a second write, then asks for entries that
// cannot be undone.
TEST_F(UndoTest, anEntryThatCannotBeUndoneIsRefusedByName) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    const auto save = qm::history::saveOf(kCliProgram, qm::stats::kVehicles, 3);
    write(save, {{cost, 700}});
    undo(1);
    write(save, {{cost, 800}});
    struct Case {
        int entry;
        Reason reason;
        std::string message;
    };
    // A refusal adds no entry, so the numbers stay the same from case to case.
    for (const Case& c : {
             Case{1, Reason::AlreadyUndone, "#1 was undone already, by #2."},
             Case{2, Reason::NotAWrite, "#2 is an undo of #1: redo takes it back."},
             Case{9, Reason::NoSuchEntry, "The history has no entry #9."},
         }) {
        const auto refused = refusal([&] { undo(c.entry); });
        EXPECT_EQ(refused.reason(), c.reason) << c.entry;
        EXPECT_EQ(std::string(refused.what()), c.message);
    }
    EXPECT_EQ(undo(3).step.target, 3);
    EXPECT_EQ(redo().step.target, 3);
    // The undo of #3 became #4 and its redo #5; a redo is not undone itself, and the message
    // points to the write behind it.
    EXPECT_EQ(std::string(refusal([&] { undo(5); }).what()),
              "#5 is a redo of #3: undo #3 to take it back.");
}

// A plan works on game bytes handed to it and only describes the step.
TEST_F(UndoTest, aPlanShowsWhatTheUndoWouldWriteAndWritesNothing) {
    const auto cost = field("Vehicles", "Light Tank", "Cost");
    const auto before = fieldValue(cost);
    write(qm::history::saveOf(kCliProgram, qm::stats::kVehicles, 3), {{cost, 700}});
    const auto game = gameBytes();
    const auto plan = qm::history::planUndo(kHistory, game, kCliProgram);
    EXPECT_EQ(plan.target, 1);
    EXPECT_EQ(plan.targetWhat, "SAVE of \"Vehicles: Light Tank\"");
    EXPECT_EQ(plan.action.what, "undo of #1");
    ASSERT_EQ(plan.changes.size(), 1U);
    // The change reads in the direction of the undo: from the 700 now in the game to the value
    // held before the write.
    EXPECT_EQ(plan.changes[0].before, 700);
    EXPECT_EQ(plan.changes[0].after, before);
    EXPECT_EQ(gameBytes(), game);
    // A real undo would have added #2.
    EXPECT_EQ(history().entries.size(), 1U);
}

} // namespace
