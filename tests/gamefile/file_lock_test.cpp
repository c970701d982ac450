// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "failure_of.h"
#include "file_bytes.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_file.h"
#include "gamefile/platform.h"
#include "row_name.h"
#include "temp_dir.h"

using qm::os::Step;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

class FileLockTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeFile(path_, makeContent(5000, 60))); }
    void TearDown() override { qm::os::clearFaults(); }

    // How a rewrite of the file fares right now.
    std::string tryExclusive() {
        try {
            qm::ExclusiveUse use(apiPath(path_));
            return "acquired";
        } catch (const qm::FileInUse& inUse) {
            return inUse.byRewrite() ? "in use by a rewrite" : "in use";
        } catch (const qm::FileError& error) {
            return error.what();
        }
    }

    // Puts a new file under the game file's name as our rewrites do, while programs have
    // the old one open (on Windows too, where it moves aside first).
    bool replaceUnderTheName(const Bytes& bytes) {
        const fs::path fresh = dir_ / "fresh.bin";
        return writeFile(fresh, bytes) &&
               qm::os::renameReplace(apiPath(fresh), apiPath(path_),
                                     apiPath(dir_ / "vantor95.exe.old-1-1")) == 0;
    }

    TempDir dir_;
    fs::path path_ = dir_ / "vantor95.exe";
};

} // namespace

TEST_F(FileLockTest, editorsOpeningKeepsRewritesAway) {
    EXPECT_EQ(tryExclusive(), "acquired");
    {
        qm::GameFile editor(apiPath(path_));
        editor.open();
        EXPECT_TRUE(editor.isLocked());
        EXPECT_EQ(tryExclusive(), "in use");
        // A second editor on the same file is not refused.
        qm::GameFile second(apiPath(path_));
        second.open();
        EXPECT_TRUE(second.isOpen());
        editor.close();
        EXPECT_EQ(tryExclusive(), "in use");
    }
    EXPECT_EQ(tryExclusive(), "acquired");
}

TEST_F(FileLockTest, editorStillOpensDuringARewrite) {
    qm::ExclusiveUse rewrite(apiPath(path_));
    qm::GameFile editor(apiPath(path_));
    editor.open();
    EXPECT_TRUE(editor.isOpen());
    // ...without the lock, and it says so.
    EXPECT_FALSE(editor.isLocked());
}

TEST_F(FileLockTest, aRewriteIsToldApartFromTheEditor) {
    {
        qm::ExclusiveUse rewrite(apiPath(path_));
        EXPECT_EQ(tryExclusive(), "in use by a rewrite");
        // An editor opening meanwhile keeps the rewrite what keeps others away.
        qm::GameFile editor(apiPath(path_));
        editor.open();
        EXPECT_EQ(tryExclusive(), "in use by a rewrite");
    }
    qm::GameFile editor(apiPath(path_));
    editor.open();
    EXPECT_EQ(tryExclusive(), "in use");
    // Asking who holds the lock leaves none behind: the editor's stays, and only it.
    editor.close();
    EXPECT_EQ(tryExclusive(), "acquired");
}

TEST_F(FileLockTest, failuresAreFileErrors) {
    fs::remove(path_);
    EXPECT_EQ(tryExclusive(), "File not found");
    ASSERT_TRUE(writeFile(path_, makeContent(10, 61)));
    qm::os::injectFault(Step::Lock, qm::unmappedOsError(5));
    EXPECT_EQ(tryExclusive(), "I/O error 5");
}

namespace {

class FollowReplacementTest : public FileLockTest {
protected:
    void SetUp() override {
        FileLockTest::SetUp();
        game_.open();
        old_ = readFile(path_);
    }

    // Another rewrite writes a new file and renames it over the game file.
    bool replaceOnDisk(const Bytes& bytes) { return replaceUnderTheName(bytes); }

    qm::GameFile game_{apiPath(path_)};
    Bytes old_;
};

} // namespace

TEST_F(FollowReplacementTest, writesReachTheFileNowUnderTheName) {
    fs::create_hard_link(path_, dir_ / "old.bin");
    ASSERT_TRUE(replaceOnDisk(makeContent(5000, 62)));
    game_.followReplacement();
    game_.seek(3);
    game_.writeByte(0xA5);
    EXPECT_EQ(readFile(path_).at(3), 0xA5);
    EXPECT_EQ(readFile(dir_ / "old.bin"), old_);
}

TEST_F(FollowReplacementTest, sameFileIsNotOpenedAgain) {
    // Opening again would fail here; the file under the name has not changed.
    qm::os::injectFault(Step::OpenExisting, qm::kFileAccessDenied);
    game_.followReplacement();
    EXPECT_TRUE(game_.isOpen());
}

TEST_F(FollowReplacementTest, nameHoldingNothingFailsAndCloses) {
    game_.close();
    game_.open();
    fs::rename(path_, dir_ / "moved.bin");
    const auto error = failureOf([&] { game_.followReplacement(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), qm::kFileNotFound);
    EXPECT_FALSE(game_.isOpen());
    // Not open: nothing to follow, and no failure of its own.
    game_.followReplacement();
    EXPECT_FALSE(game_.isOpen());
}

namespace {

// Another rewrite renames a new file over the name while this program has opened the
// old one but not yet locked it: the moment the seam before each lock stands for.
using LockRaceTest = FileLockTest;

using qmtest::PrintTo;

struct RaceRow {
    std::string name;
    int replacements;
    const char* outcome;
};

class LockRaceRows : public LockRaceTest, public testing::WithParamInterface<RaceRow> {};

} // namespace

TEST_P(LockRaceRows, theLockEndsOnTheFileTheNameHolds) {
    const RaceRow& row = GetParam();
    // Each replacement comes before the next lock request, one after the other: an attempt
    // that finds the name changed asks for no further lock.
    for (int nth = 1; nth <= row.replacements; ++nth) {
        qm::os::injectAction(
            Step::Lock,
            [this, nth] { ASSERT_TRUE(replaceUnderTheName(makeContent(5000, 70 + nth))); }, nth);
    }
    std::string outcome;
    try {
        qm::ExclusiveUse use(apiPath(path_));
        qm::os::clearFaults();
        // Held on the file under the name: a second rewrite must be kept away.
        outcome = tryExclusive() == "in use by a rewrite" ? "holds the current file"
                                                          : "holds a stale file";
    } catch (const qm::FileKeptChanging& error) {
        outcome = error.what();
    }
    EXPECT_EQ(outcome, row.outcome);
    // Nothing is held any more.
    qm::os::clearFaults();
    EXPECT_EQ(tryExclusive(), "acquired");
}

INSTANTIATE_TEST_SUITE_P(Replacements, LockRaceRows,
                         testing::Values(RaceRow{"none", 0, "holds the current file"},
                                         RaceRow{"once", 1, "holds the current file"},
                                         RaceRow{"all but the last attempt", qm::kLockAttempts - 1,
                                                 "holds the current file"},
                                         RaceRow{"every attempt", qm::kLockAttempts,
                                                 "The game file changed while it was being read"}),
                         RowName());

TEST_F(LockRaceTest, aFailedCheckIsAFileErrorAndHoldsNothing) {
    qm::os::injectFault(Step::NamesOpenFile, qm::unmappedOsError(5));
    EXPECT_EQ(tryExclusive(), "I/O error 5");
    EXPECT_EQ(tryExclusive(), "acquired");
}

TEST_F(LockRaceTest, theEditorsSharedLockFollowsAReplacedFile) {
    qm::os::injectAction(Step::Lock,
                         [this] { ASSERT_TRUE(replaceUnderTheName(makeContent(5000, 80))); });
    qm::GameFile editor(apiPath(path_));
    editor.open();
    // The editor's lock is on the file the name holds, so a rewrite stays away...
    EXPECT_EQ(tryExclusive(), "in use");
    // ...and its saves reach that file.
    editor.seek(2);
    editor.writeByte(0x3C);
    EXPECT_EQ(readFile(path_).at(2), 0x3C);
}
