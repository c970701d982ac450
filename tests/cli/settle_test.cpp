// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game file with a second name whose last import was stopped between its two runs of
// bytes: every command settles it before anything else, and says so in one line; history
// and the previews name it as it is and write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "row_name.h"
#include "stats/categories.h"

namespace fs = std::filesystem;

namespace {

const std::string kFinished = "Note: #2 (import of b.ini) was cut short: vantor95.exe held part "
                              "of it (1 of its 2 fields); it is finished now.\n";
const std::string kToCome = "Note: #2 (import of b.ini) was cut short: vantor95.exe holds part "
                            "of it (1 of its 2 fields); the next write finishes it first.\n";
const std::string kInPlace = "Note: vantor95.exe has a second name (hard link) or an owner a new "
                             "file could not get; its bytes are changed in place instead.\n";

struct CommandRow {
    std::string name;
    std::vector<std::string> args;
    std::string err; // standard error, exactly
    bool settles;
};

class SettleTest : public GameDirTest, public ::testing::WithParamInterface<CommandRow> {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        writeText("a.ini", "[Vehicles: APC]\nSpeed = 201\n");
        writeText(
            "b.ini",
            "[Vehicles: Light Tank]\nCost = 700\n[Vehicles: Mammoth Tank]\nHit Points = 900\n");
        ASSERT_EQ(run({"import", "a.ini"}).status, 0);
        afterA_ = gameBytes();
        fs::create_hard_link(gamePath(), dir() / "other.exe");
        ASSERT_EQ(run({"import", "b.ini"}).status, 0);
        afterB_ = gameBytes();
        // Stopped after the Light Tank's run, before the Mammoth Tank's and the history's
        // last line.
        std::string history = readText("quartermaster-history.txt");
        history.erase(history.rfind("#2 written\n"));
        writeText("quartermaster-history.txt", history);
        const auto hitPoints =
            static_cast<std::size_t>(offsetOf(qm::stats::kVehicles, "Mammoth Tank", "Hit Points"));
        auto bytes = afterB_;
        bytes[hitPoints] = afterA_[hitPoints];
        bytes[hitPoints + 1] = afterA_[hitPoints + 1];
        inPart_ = bytes;
        setGameBytes(inPart_);
    }
    qmtest::Bytes afterA_, afterB_, inPart_;
};

using qmtest::PrintTo;

TEST_P(SettleTest, settlesBeforeAnythingElseOrNamesItAsItIs) {
    const RunResult result = run(GetParam().args);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(gameBytes(), GetParam().settles ? afterB_ : inPart_);
    EXPECT_EQ(readFile(dir() / "other.exe"), gameBytes());
    const std::string history = readText("quartermaster-history.txt");
    EXPECT_EQ(history.find("#2 not written") == std::string::npos, true) << history;
    if (GetParam().settles) {
        EXPECT_NE(history.find("Hit Points = 900 ; was 340\n#2 cut short; finishing it\n"
                               "#2 finished\n"),
                  std::string::npos)
            << history;
        // Told once: the next command has nothing to settle.
        EXPECT_EQ(run({"export"}).err, "");
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryCommand, SettleTest, ::testing::Values(
    CommandRow{"export", {"export"}, kFinished, true},
    CommandRow{"diff", {"diff"}, kFinished, true},
    CommandRow{"import", {"import", "a.ini"}, kFinished + "No field changed.\n", true},
    CommandRow{"reset", {"reset", "Infantry: Commando"}, kFinished + "No field changed.\n", true},
    CommandRow{"history", {"history"}, "", false},
    CommandRow{"import dry run", {"import", "b.ini", "--dry-run"},
               kToCome + "No field would change; nothing was written.\n", false},
    CommandRow{"undo dry run", {"undo", "--dry-run"},
               kToCome + "Would change 2 fields in 2 units; nothing was written.\n", false}),
    qmtest::RowName());
// clang-format on

TEST_F(SettleTest, historyNamesTheEntryAsItIsUntilSettled) {
    const RunResult listed = run({"history", "-n", "1"});
    EXPECT_TRUE(listed.out.ends_with("Hit Points = 900 ; was 340\n"
                                     "; cut short: vantor95.exe holds part of it (1 of its 2 "
                                     "fields); the next write finishes it first\n"))
        << listed.out;
    ASSERT_EQ(run({"export"}).status, 0);
    EXPECT_TRUE(run({"history", "-n", "1"})
                    .out.ends_with("Hit Points = 900 ; was 340\n; cut short, then finished\n"));
}

// The case: undo takes back the write stopped part-way, not the one before it.
TEST_F(SettleTest, undoFinishesItAndTakesItBack) {
    const RunResult undone = run({"undo"});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(undone.err,
              kFinished + kInPlace + "Undid #2 (import of b.ini) as #3: 2 fields in 2 units.\n");
    EXPECT_EQ(gameBytes(), afterA_);
}

} // namespace
