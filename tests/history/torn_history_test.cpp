// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A history torn by a crash or a power cut is read as far as it is whole: an entry cut off
// at its end is the write that happened where the game file holds every field it still
// names, and undo takes back those; bytes after a confirmed entry are named once and leave
// it whole.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/entry_text.h"
#include "history/undo.h"
#include "history_fixture.h"
#include "row_name.h"
#include "stats/categories.h"

namespace {

using qm::history::kCliProgram;

const qm::history::Action kImport = qm::history::importOf(kCliProgram, "mod.ini");

// #1 sets the Light Tank's Speed; #2, the entry that is torn, its Cost and the Mammoth
// Tank's Hit Points.
class TornHistoryTest : public HistoryTest {
protected:
    void SetUp() override {
        base_ = gameBytes();
        ASSERT_EQ(write(kImport, {{speed_, 40}}), 1);
        afterFirst_ = gameBytes();
        ASSERT_EQ(write(kImport, {{cost_, 700}, {hitPoints_, 900}}), 2);
        afterSecond_ = gameBytes();
        whole_ = historyText();
        second_ = whole_.substr(whole_.find("\n#2 ") + 1);
        second_.erase(second_.find("#2 written\n"));
        before_ =
            whole_.substr(0, whole_.size() - second_.size() - std::string("#2 written\n").size());
    }
    qm::history::UndoResult undo() {
        return qm::history::undo(kHistory, kCliProgram, std::nullopt, {}, gameRewrite());
    }

    const qm::statsfile::FieldRef speed_ = field("Vehicles", "Light Tank", "Speed");
    const qm::statsfile::FieldRef cost_ = field("Vehicles", "Light Tank", "Cost");
    const qm::statsfile::FieldRef hitPoints_ = field("Vehicles", "Mammoth Tank", "Hit Points");
    qmtest::Bytes base_, afterFirst_, afterSecond_;
    std::string whole_;  // the history with both entries confirmed
    std::string second_; // #2's lines, without its outcome
    std::string before_; // everything before them
};

// Where #2's text is cut, and how many of its fields are then read.
struct CutRow {
    std::string name;
    std::string cutAfter; // #2 ends just after the first occurrence of this text
    std::size_t named;
};

class CutOffTest : public TornHistoryTest, public ::testing::WithParamInterface<CutRow> {
protected:
    std::string cut() const {
        const auto at = second_.find(GetParam().cutAfter);
        EXPECT_NE(at, std::string::npos) << GetParam().cutAfter;
        return second_.substr(0, at + GetParam().cutAfter.size());
    }
    // The fields #2 still names are back at #1's values, and the rest of #2 stays.
    qmtest::Bytes namedUndone() const {
        auto bytes = afterSecond_;
        if (GetParam().named >= 1)
            qm::statsfile::setStoredValue(bytes, cost_,
                                          qm::statsfile::storedValue(afterFirst_, cost_));
        if (GetParam().named >= 2)
            qm::statsfile::setStoredValue(bytes, hitPoints_,
                                          qm::statsfile::storedValue(afterFirst_, hitPoints_));
        return bytes;
    }
};

using qmtest::PrintTo;

// The last entry cut off, the write in the game file: where #2 still names a field it is
// the write that happened, and undo takes back exactly what it names; where it names none,
// there is nothing of it to take back, and undo takes back #1.
TEST_P(CutOffTest, theLastEntryIsTheWriteThatHappenedAsFarAsItNamesIt) {
    setHistoryText(before_ + cut());
    auto read = history();
    ASSERT_EQ(read.entries.size(), 2U);
    const auto& second = read.entries[1];
    EXPECT_EQ(second.changes.size(), GetParam().named);
    EXPECT_TRUE(second.cutOff);
    EXPECT_FALSE(second.damaged);
    EXPECT_FALSE(second.inPart);
    EXPECT_EQ(second.written, GetParam().named > 0);
    ASSERT_EQ(read.problems.size(), 1U);
    EXPECT_EQ(read.problems[0].what,
              "entry #2 is cut off after " + std::to_string(GetParam().named) + " of its 2 fields");

    const auto undone = undo();
    if (GetParam().named > 0) {
        EXPECT_EQ(undone.step.target, 2);
        EXPECT_EQ(undone.step.changes.size(), GetParam().named);
        EXPECT_EQ(undone.step.countedFields, 2U);
        EXPECT_EQ(gameBytes(), namedUndone());
    } else {
        EXPECT_EQ(undone.step.target, 1);
    }
}

// The last entry cut off, its write never made: never written, nothing to settle, and
// undo takes back #1.
TEST_P(CutOffTest, theLastEntryNeverWrittenIsSteppedOver) {
    setHistoryText(before_ + cut());
    setGameBytes(afterFirst_);
    const auto read = history();
    ASSERT_EQ(read.entries.size(), 2U);
    EXPECT_FALSE(read.entries[1].written);
    EXPECT_FALSE(read.entries[1].inPart);
    EXPECT_EQ(undo().step.target, 1);
    EXPECT_EQ(gameBytes(), base_);
}

// An earlier entry cut off, settled by the write after it: that write marks where the line
// was cut, and what #2 names is read and undone the same way once #3 is undone.
TEST_P(CutOffTest, anEarlierEntryIsReadAsFarAsItIsWhole) {
    for (const bool inFile : {true, false}) {
        SCOPED_TRACE(inFile ? "in the game file" : "never written");
        setHistoryText(before_ + cut());
        setGameBytes(inFile ? afterSecond_ : afterFirst_);
        const auto commando = field("Infantry", "Commando", "Cost");
        ASSERT_EQ(write(kImport, {{commando, 4321}}), 3);
        const auto read = history();
        ASSERT_EQ(read.entries.size(), 3U);
        const auto& second = read.entries[1];
        EXPECT_TRUE(second.confirmed);
        EXPECT_EQ(second.changes.size(), GetParam().named);
        EXPECT_EQ(second.written, inFile && GetParam().named > 0);
        EXPECT_TRUE(read.entries[2].written);
        // Named while it counts, once.
        EXPECT_EQ(read.problems.size(), second.written ? 1U : 0U);

        EXPECT_EQ(undo().step.target, 3);
        const auto undone = undo();
        if (second.written) {
            EXPECT_EQ(undone.step.target, 2);
            EXPECT_EQ(gameBytes(), namedUndone());
        } else {
            EXPECT_EQ(undone.step.target, 1);
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AtEachLine, CutOffTest, ::testing::Values(
    CutRow{"after its heading", "fields)\n", 0},
    CutRow{"after its first section line", "[Vehicles: Light Tank]\n", 0},
    CutRow{"inside its first field line", "Cost = 70", 0},
    CutRow{"after its first field line", "Cost = 700 ; was 2350\n", 1},
    CutRow{"after the blank line", "2350\n\n", 1},
    CutRow{"after its second section line", "[Vehicles: Mammoth Tank]\n", 1},
    CutRow{"inside its last field line, in the value", "Hit Points = 9", 1},
    CutRow{"inside its last field line, in the old value", "Hit Points = 900 ; was 3", 1},
    CutRow{"before its last line break", "Hit Points = 900 ; was 340", 1}),
    qmtest::RowName());
// clang-format on

// Bytes after a confirmed entry's last line: named once as belonging to no entry, and the
// entry stays whole, before and after the next write.
struct TailRow {
    std::string name;
    std::string bytes;
};

std::string everyByte() {
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    return bytes;
}

class TailTest : public TornHistoryTest, public ::testing::WithParamInterface<TailRow> {};

TEST_P(TailTest, namesTheBytesOnceAndKeepsTheEntryWhole) {
    setHistoryText(whole_ + GetParam().bytes);
    const auto check = [&](std::size_t entries) {
        const auto read = history();
        ASSERT_EQ(read.entries.size(), entries);
        for (const auto& entry : read.entries) {
            EXPECT_TRUE(entry.written && entry.confirmed) << entry.number;
            EXPECT_FALSE(entry.damaged || entry.cutOff) << entry.number;
        }
        EXPECT_EQ(read.entries[1].changes.size(), 2U);
        ASSERT_EQ(read.problems.size(), 1U);
        EXPECT_NE(read.problems[0].what.find("to no entry; skipped"), std::string::npos)
            << read.problems[0].what;
    };
    check(2);
    // The next write goes on after them.
    ASSERT_EQ(write(kImport, {{field("Infantry", "Commando", "Cost"), 4321}}), 3);
    check(3);
    EXPECT_EQ(undo().step.target, 3);
    EXPECT_EQ(undo().step.target, 2);
    EXPECT_EQ(gameBytes(), afterFirst_);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(AfterAConfirmedEntry, TailTest, ::testing::Values(
    TailRow{"zeros", std::string(300, '\0')},
    TailRow{"zeros after a line break", "\n" + std::string(300, '\0') + "\n"},
    TailRow{"text", "copied from the forum\nhello"},
    TailRow{"text lines", "copied from the forum\nhello\n"},
    TailRow{"binary", everyByte()}),
    qmtest::RowName());
// clang-format on

} // namespace
