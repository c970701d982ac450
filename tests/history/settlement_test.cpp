// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An entry the game file holds in part (an in-place write stopped between two runs of
// bytes) is settled from its journal, the entry itself: finished when the history holds it
// whole, rolled back when it lost part of it, each said in the history before and after.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/entry_text.h"
#include "history/settlement.h"
#include "history/undo.h"
#include "history_fixture.h"
#include "stats/categories.h"

namespace {

using qm::history::kCliProgram;
using qm::history::Settling;
using qm::history::Way;

const qm::history::Action kImport = qm::history::importOf(kCliProgram, "mod.ini");

// #1 sets the Light Tank's Speed; #2 its Cost and the Mammoth Tank's Hit Points, and was
// stopped after its first run of bytes: the file has the new Cost and the old Hit Points,
// and the history no line after #2's.
class SettlementTest : public HistoryTest {
protected:
    void SetUp() override {
        ASSERT_EQ(write(kImport, {{speed_, 40}}), 1);
        afterFirst_ = gameBytes();
        ASSERT_EQ(write(kImport, {{cost_, 700}, {hitPoints_, 900}}), 2);
        afterSecond_ = gameBytes();
        std::string text = historyText();
        text.erase(text.rfind("#2 written\n"));
        open_ = text;
        setHistoryText(open_);
        inPart_ = afterSecond_;
        qm::statsfile::setStoredValue(inPart_, hitPoints_,
                                      qm::statsfile::storedValue(afterFirst_, hitPoints_));
        setGameBytes(inPart_);
    }
    std::optional<qm::history::Settlement> settle() {
        return qm::history::settleNewest(kHistory, {}, gameRewrite());
    }
    std::string linesAfterOpen() const { return historyText().substr(open_.size()); }

    const qm::statsfile::FieldRef speed_ = field("Vehicles", "Light Tank", "Speed");
    const qm::statsfile::FieldRef cost_ = field("Vehicles", "Light Tank", "Cost");
    const qm::statsfile::FieldRef hitPoints_ = field("Vehicles", "Mammoth Tank", "Hit Points");
    qmtest::Bytes afterFirst_, afterSecond_, inPart_;
    std::string open_; // the history as the stopped write left it
};

TEST_F(SettlementTest, anEntryHeldInPartIsNeitherWrittenNorNot) {
    const auto read = history();
    ASSERT_EQ(read.entries.size(), 2U);
    EXPECT_TRUE(read.entries[1].inPart);
    EXPECT_FALSE(read.entries[1].written);
    EXPECT_FALSE(read.entries[1].confirmed);
    EXPECT_TRUE(read.entries[0].written);
}

TEST_F(SettlementTest, aWholeEntryIsFinishedAndTheHistorySaysSoBeforeAndAfter) {
    // What the player is told, and what a preview would show, first.
    const auto preview = qm::history::previewSettlement(kHistory, gameBytes());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->bytes, afterSecond_);
    std::string ahead;
    const auto settled =
        qm::history::settleNewest(kHistory,
                                  {.afterLock = {},
                                   .afterBackup = {},
                                   .beforeRename = [&] { ahead = linesAfterOpen(); },
                                   .beforeWriteInPlace = [&] { ahead = linesAfterOpen(); }},
                                  gameRewrite());
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->entry, 2);
    EXPECT_EQ(settled->way, Way::Forward);
    EXPECT_EQ(qm::history::settlementText(*settled),
              "#2 (import of mod.ini) was cut short: vantor95.exe held part of it (1 of its 2 "
              "fields); it is finished now.");
    EXPECT_EQ(qm::history::settlementToComeText(preview->settlement),
              "#2 (import of mod.ini) was cut short: vantor95.exe holds part of it (1 of its 2 "
              "fields); the next write finishes it first.");
    EXPECT_EQ(gameBytes(), afterSecond_);
    // The way was on disk before the game file changed.
    EXPECT_EQ(ahead, "#2 cut short; finishing it\n");
    EXPECT_EQ(linesAfterOpen(), "#2 cut short; finishing it\n#2 finished\n");

    const auto read = history();
    EXPECT_TRUE(read.entries[1].written && read.entries[1].confirmed);
    EXPECT_EQ(read.entries[1].settling, Settling::Finished);
    EXPECT_EQ(read.problems.size(), 0U);
    // Settled once: nothing more to do, and undo takes back #2.
    EXPECT_FALSE(settle());
    EXPECT_EQ(qm::history::undo(kHistory, kCliProgram, std::nullopt, {}, gameRewrite()).step.target,
              2);
    EXPECT_EQ(gameBytes(), afterFirst_);
}

TEST_F(SettlementTest, anEntryCutOffInTheHistoryIsRolledBack) {
    // #2's heading counts a third field the history lost: it cannot be finished.
    std::string text = open_;
    text.replace(text.find("(2 fields)"), 10, "(3 fields)");
    setHistoryText(text);
    const auto settled = settle();
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->way, Way::Back);
    EXPECT_EQ(qm::history::settlementText(*settled),
              "#2 (import of mod.ini) was cut short: vantor95.exe held part of it (1 of its 2 "
              "fields); it is rolled back now, as the history holds only 2 of its 3 fields.");
    EXPECT_EQ(gameBytes(), afterFirst_);
    EXPECT_EQ(historyText().substr(text.size()), "#2 cut short; rolling it back\n#2 rolled back\n");
    const auto read = history();
    EXPECT_FALSE(read.entries[1].written);
    EXPECT_TRUE(read.entries[1].confirmed);
    EXPECT_EQ(read.entries[1].settling, Settling::RolledBack);
    // Never written, it is stepped over.
    EXPECT_EQ(qm::history::undo(kHistory, kCliProgram, std::nullopt, {}, gameRewrite()).step.target,
              1);
}

// A settling stopped in its turn: its way is in the history, and the next run goes on the
// same way, whether the file is still in part or already as the settling left it.
TEST_F(SettlementTest, aSettlingStoppedIsSettledTheSameWay) {
    for (const bool written : {false, true}) {
        SCOPED_TRACE(written ? "after its write" : "before its write");
        setHistoryText(open_ + "#2 cut short; finishing it\n");
        setGameBytes(written ? afterSecond_ : inPart_);
        EXPECT_TRUE(history().entries[1].inPart != written);
        const auto settled = settle();
        ASSERT_TRUE(settled);
        EXPECT_EQ(settled->way, Way::Forward);
        EXPECT_EQ(qm::history::settlementText(*settled),
                  "#2 (import of mod.ini) was cut short, and so was the settling of it; it is "
                  "finished now.");
        EXPECT_EQ(gameBytes(), afterSecond_);
        EXPECT_EQ(linesAfterOpen(), "#2 cut short; finishing it\n#2 finished\n");
    }
    // A rolling back, the same: its way stands even where the entry could be finished.
    setHistoryText(open_ + "#2 cut short; rolling it back\n");
    setGameBytes(inPart_);
    ASSERT_TRUE(settle());
    EXPECT_EQ(gameBytes(), afterFirst_);
    EXPECT_EQ(linesAfterOpen(), "#2 cut short; rolling it back\n#2 rolled back\n");
}

TEST_F(SettlementTest, aWordWithOneByteWrittenIsHeldInPart) {
    // 340 to 900: both bytes differ; the low one written, the high one not.
    auto bytes = afterSecond_;
    const auto at = static_cast<std::size_t>(hitPoints_.offset());
    ASSERT_NE(afterFirst_[at], afterSecond_[at]);
    ASSERT_NE(afterFirst_[at + 1], afterSecond_[at + 1]);
    bytes[at + 1] = afterFirst_[at + 1];
    setGameBytes(bytes);
    EXPECT_TRUE(history().entries[1].inPart);
    ASSERT_TRUE(settle());
    EXPECT_EQ(gameBytes(), afterSecond_);
}

TEST_F(SettlementTest, aFieldChangedSinceByAnotherProgramIsLeftAsItIs) {
    // Neither #2's old nor its new Hit Points: someone else's, which is not overwritten.
    auto bytes = inPart_;
    qm::statsfile::setStoredValue(bytes, hitPoints_, 1);
    setHistoryText(
        qm::history::fileHeadingText() +
        qm::history::entryText(
            2, "2026-12-17 22:03:11 +01:00", kImport,
            std::vector{
                qm::statsfile::Change{speed_, 40, 41},
                qm::statsfile::Change{cost_, qm::statsfile::storedValue(afterFirst_, cost_), 700},
                qm::statsfile::Change{hitPoints_,
                                      qm::statsfile::storedValue(afterFirst_, hitPoints_), 900}}));
    setGameBytes(bytes);
    EXPECT_TRUE(history().entries[0].inPart);
    ASSERT_TRUE(settle());
    EXPECT_EQ(fieldValue(speed_), 41);
    EXPECT_EQ(fieldValue(cost_), 700);
    EXPECT_EQ(fieldValue(hitPoints_), 1);
}

TEST_F(SettlementTest, anEntryWhollyWrittenOrNotIsOnlySaidSo) {
    for (const bool written : {true, false}) {
        setHistoryText(open_);
        setGameBytes(written ? afterSecond_ : afterFirst_);
        const auto before = gameBytes();
        EXPECT_FALSE(settle());
        EXPECT_EQ(gameBytes(), before);
        EXPECT_EQ(linesAfterOpen(), qm::history::outcomeLine(2, written));
    }
}

// Every write settles first: the recording finds the entry held in part under the lock, and
// the write runs again on the bytes as settling left them.
TEST_F(SettlementTest, theNextWriteSettlesFirstAndSaysWhat) {
    std::optional<qm::history::Settlement> settled;
    int entry = 0;
    const auto commando = field("Infantry", "Commando", "Cost");
    qm::history::recordedRewrite(
        kHistory, kImport,
        [&](const std::vector<std::uint8_t>& current) {
            auto bytes = current;
            qm::statsfile::setStoredValue(bytes, commando, 4321);
            return std::optional(bytes);
        },
        {}, gameRewrite(), &entry, &settled);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->entry, 2);
    EXPECT_EQ(entry, 3);
    auto expected = afterSecond_;
    qm::statsfile::setStoredValue(expected, commando, 4321);
    EXPECT_EQ(gameBytes(), expected);
    const auto read = history();
    ASSERT_EQ(read.entries.size(), 3U);
    EXPECT_EQ(read.entries[1].settling, Settling::Finished);
    // #3 holds only its own change, against the settled bytes.
    ASSERT_EQ(read.entries[2].changes.size(), 1U);
    EXPECT_TRUE(read.entries[2].written);
}

// Undo never steps over it to take back #1: it settles it first and undoes #2; planned
// alone, as a preview is, it is refused and says why.
TEST_F(SettlementTest, undoSettlesFirstAndUndoesTheWriteHeldInPart) {
    try {
        qm::history::planUndo(kHistory, gameBytes(), kCliProgram);
        FAIL() << "planned over an entry held in part";
    } catch (const qm::history::UndoRefused& refused) {
        EXPECT_EQ(refused.reason(), qm::history::UndoRefused::Reason::Unsettled);
        EXPECT_EQ(refused.entry(), 2);
    }
    std::optional<qm::history::Settlement> settled;
    const auto undone =
        qm::history::undo(kHistory, kCliProgram, std::nullopt, {}, gameRewrite(), &settled);
    ASSERT_TRUE(settled);
    EXPECT_EQ(undone.step.target, 2);
    EXPECT_EQ(gameBytes(), afterFirst_);
    EXPECT_EQ(undone.entry, 3);
}

TEST_F(SettlementTest, redoSettlesFirstToo) {
    // #1 undone as #2, then a write #3 stopped part-way.
    setHistoryText(qm::history::fileHeadingText());
    setGameBytes(afterFirst_);
    ASSERT_EQ(write(kImport, {{speed_, 41}}), 1);
    qm::history::undo(kHistory, kCliProgram, std::nullopt, {}, gameRewrite());
    const auto undone = gameBytes();
    ASSERT_EQ(write(kImport, {{cost_, 700}, {hitPoints_, 900}}), 3);
    const auto afterThird = gameBytes();
    std::string text = historyText();
    text.erase(text.rfind("#3 written\n"));
    setHistoryText(text);
    auto bytes = afterThird;
    qm::statsfile::setStoredValue(bytes, hitPoints_,
                                  qm::statsfile::storedValue(undone, hitPoints_));
    setGameBytes(bytes);

    std::optional<qm::history::Settlement> settled;
    const auto redone = qm::history::redo(kHistory, kCliProgram, {}, gameRewrite(), &settled);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->entry, 3);
    EXPECT_EQ(redone.step.target, 1);
    EXPECT_EQ(fieldValue(speed_), 41);
    EXPECT_EQ(fieldValue(hitPoints_), 900);
}

} // namespace
