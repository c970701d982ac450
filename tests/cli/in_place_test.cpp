// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A game file that a new file could not stand in for (a second hard link, an owner
// this user cannot give a file) is changed in place, as the editor saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_fixture.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "row_name.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

using qm::os::Step;
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kApcSpeed = 685268;
const std::string kNote = "Note: vantor95.exe has a second name (hard link) or an owner a new "
                          "file could not get; its bytes are changed in place instead.\n";

// Error 5 has no text of the file layer's own here: the OS's words, with the number.
const std::string kIoError5 = qm::osErrorWords(5) + " (error 5)";

struct InPlaceRow {
    std::string name;
    Step step; // fails with `code`; OpenForReading (not on this path after the read) when none
    int code;
    int status;
    std::string err; // after the note
    bool changed;
};

class InPlaceTest : public GameDirTest, public ::testing::WithParamInterface<InPlaceRow> {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        setBytesAt(kApcSpeed, {10});
        original_ = gameBytes();
        ASSERT_TRUE(writeFile(backupPath(), original_));
        writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    }
    void TearDown() override {
        qm::os::clearFaults();
        GameDirTest::TearDown();
    }

    qmtest::Bytes original_;
};

using qmtest::PrintTo;

} // namespace

TEST_P(InPlaceTest, ASecondNameSharesTheChange) {
    const InPlaceRow& row = GetParam();
    fs::create_hard_link(gamePath(), dir() / "second.exe");
    if (row.code != 0)
        injectRewriteFault(row.step, row.code);
    const RunResult result = run({"import", "mod.ini"});
    qm::os::clearFaults();
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.err, kNote + row.err);

    auto expected = original_;
    if (row.changed)
        expected[kApcSpeed] = 201;
    EXPECT_EQ(gameBytes(), expected);
    EXPECT_EQ(readFile(dir() / "second.exe"), expected);
    EXPECT_TRUE(fs::equivalent(gamePath(), dir() / "second.exe"));
    // Whatever failed, the backup holds the original for a reset.
    EXPECT_EQ(readFile(backupPath()), original_);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Steps, InPlaceTest, ::testing::Values(
    InPlaceRow{"no failure", Step::OpenForReading, 0, 0, "Changed 1 field in 1 unit.\n", true},
    InPlaceRow{"seek", Step::Seek, qm::unmappedOsError(5), 3,
               "quartermaster-cli: vantor95.exe: cannot write the change into it: " + kIoError5 + ".\n", false},
    InPlaceRow{"write", Step::Write, qm::kDiskFull, 3,
               "quartermaster-cli: vantor95.exe: cannot write the change into it: Disk full.\n", false},
    InPlaceRow{"short write", Step::Write, qm::os::kShortTransfer, 3,
               "quartermaster-cli: vantor95.exe: cannot write the change into it: Disk full.\n", false},
    InPlaceRow{"flush", Step::FlushToDisk, qm::unmappedOsError(5), 3,
               "quartermaster-cli: vantor95.exe: cannot flush the change to disk: " + kIoError5 + ".\n", true}),
    qmtest::RowName());
// clang-format on

#ifndef _WIN32

class OwnerTest : public InPlaceTest {};

// Run as another user who may write the game file but not give a new file its owner,
// the file keeps its owner and its identity.
TEST_F(OwnerTest, AnOwnerThatCannotBeGivenIsKept) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a game file of another owner that this user may write is made as root "
                        "only";
    }
    fs::permissions(dir(), fs::perms(0777));
    fs::permissions(gamePath(), fs::perms(0666));
    struct stat before {};
    ASSERT_EQ(::stat(gamePath().c_str(), &before), 0);

    const RunResult result = runAsPlayer({"import", "mod.ini"});
    ASSERT_NE(result.status, -1) << "the child did not finish";
    ASSERT_NE(result.status, kChildNotPrepared) << "could not become user nobody";
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, kNote + "Changed 1 field in 1 unit.\n");

    struct stat after {};
    ASSERT_EQ(::stat(gamePath().c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(gameBytes()[kApcSpeed], 201);
}

#endif
