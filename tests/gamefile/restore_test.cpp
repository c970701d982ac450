// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Putting the backup back goes through the editor's rewrite of its open file: under each
// injected fault the game file is wholly old or wholly the backup's, the backup is never
// touched, and the editor holds the file under the name with its lock afterwards, or says
// it lost it.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "gamefile/backup.h"
#include "gamefile/backup_check.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_file.h"
#include "gamefile/platform.h"
#include "row_name.h"
#include "temp_dir.h"

using qm::os::kNoTransfer;
using qm::os::Step;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

using qmtest::PrintTo;

constexpr int kEio = qm::unmappedOsError(5);
constexpr std::size_t kSize = 300000;

struct Fault {
    Step step;
    int code;
    int nth;
};

// What a restore did, in a few words, as in the rewrite's own tests.
std::string whatHappened(qm::GameFile& game, const fs::path& backup) {
    try {
        const qm::RewriteOutcome outcome = qm::restoreBackup(game, apiPath(backup));
        switch (outcome.result) {
        case qm::RewriteResult::Unchanged:
            return "Unchanged";
        case qm::RewriteResult::Written:
            return outcome.inPlace ? "Written in place" : "Written";
        case qm::RewriteResult::WrittenNotFlushed:
            return "WrittenNotFlushed " + std::to_string(outcome.flushError);
        }
    } catch (const qm::LockLost& lost) {
        return lost.outcome().result == qm::RewriteResult::Written ? "LockLost after writing"
                                                                   : "LockLost";
    } catch (const qm::FileStepError& error) {
        return "FileStepError at " + std::to_string(static_cast<int>(error.step()));
    } catch (const qm::FileError& error) {
        return "FileError " + std::to_string(error.code());
    } catch (const qm::FileInUse& inUse) {
        return inUse.byRewrite() ? "FileInUse by a rewrite" : "FileInUse";
    } catch (const qm::BackupUnfit& unfit) {
        return std::string("BackupUnfit: ") + unfit.what();
    } catch (const std::exception& error) {
        return std::string("threw: ") + error.what();
    }
    return "?";
}

std::string atStep(qm::FileStep step) {
    return "FileStepError at " + std::to_string(static_cast<int>(step));
}

class RestoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeFile(gamePath_, game_));
        ASSERT_TRUE(writeFile(backupPath_, backup_));
    }
    void TearDown() override { qm::os::clearFaults(); }

    // How a command line rewrite fares right now.
    std::string otherRewrite() {
        try {
            qm::ExclusiveUse use(apiPath(gamePath_));
            return "goes ahead";
        } catch (const qm::FileInUse& inUse) {
            return inUse.byRewrite() ? "refused: a rewrite" : "refused: the editor";
        }
    }

    // The editor's file is the one under the name, locked, and its writes reach it.
    void expectHeld(qm::GameFile& game) {
        ASSERT_TRUE(game.isOpen());
        EXPECT_TRUE(game.isLocked());
        EXPECT_EQ(otherRewrite(), "refused: the editor");
        game.seek(1);
        game.writeByte(0x5A);
        EXPECT_EQ(readFile(gamePath_).at(1), 0x5A);
    }

    TempDir dir_;
    fs::path gamePath_ = dir_ / "vantor95.exe";
    fs::path backupPath_ = dir_ / "default.dat";
    Bytes game_ = makeContent(kSize, 10);
    Bytes backup_ = makeContent(kSize, 11);
};

struct StepRow {
    std::string name;
    std::vector<Fault> faults;
    bool hardLink; // the game file has a second name, so it is changed in place
    std::string happened;
    bool restored;
    bool openAfter;
};

class RestoreSteps : public RestoreTest, public testing::WithParamInterface<StepRow> {};

} // namespace

TEST_P(RestoreSteps, leaveTheGameWhollyOldOrWhollyRestored) {
    const StepRow& row = GetParam();
    if (row.hardLink)
        fs::create_hard_link(gamePath_, dir_ / "second.exe");
    qm::GameFile game(apiPath(gamePath_));
    game.open();
    for (const Fault& fault : row.faults)
        qm::os::injectFault(fault.step, fault.code, fault.nth);
    const std::string happened = whatHappened(game, backupPath_);
    qm::os::clearFaults();

    EXPECT_EQ(happened, row.happened);
    EXPECT_EQ(readFile(gamePath_), row.restored ? backup_ : game_);
    EXPECT_EQ(readFile(backupPath_), backup_) << "the backup is never touched";
    std::vector<std::string> names{"default.dat", "vantor95.exe"};
    if (row.hardLink) {
        EXPECT_TRUE(fs::equivalent(gamePath_, dir_ / "second.exe"));
        names.insert(names.begin() + 1, "second.exe");
    }
    EXPECT_EQ(entriesOf(dir_.path()), names) << "no temporary file is left";
    if (row.openAfter) {
        expectHeld(game);
    } else {
        EXPECT_FALSE(game.isOpen());
        EXPECT_EQ(otherRewrite(), "goes ahead") << "no lock is left behind";
    }
}

// The calls of a restore in their order: the writer's lock (Lock 1) and the exclusive one
// (Lock 2); the game file read (Read 1 and 2, the second finding its end) and the backup
// (Read 3); the new file written, flushed, given its permissions, locked as the editor
// holds it (Lock 3) and renamed; or, in place, the shared lock taken back (Lock 3) and the
// writer's let go.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Restore, RestoreSteps, testing::Values(
    StepRow{"no fault", {}, false, "Written", true, true},
    StepRow{"writer lock", {{Step::Lock, kEio, 1}}, false, atStep(qm::FileStep::Lock), false, true},
    StepRow{"exclusive lock", {{Step::Lock, kEio, 2}}, false, atStep(qm::FileStep::Lock), false,
            true},
    StepRow{"read the game file", {{Step::Read, kEio, 1}}, false, "FileError 5", false, true},
    StepRow{"open the backup", {{Step::OpenForReading, qm::kFileNotFound, 2}}, false,
            "FileError 2", false, true},
    StepRow{"read the backup", {{Step::Read, kEio, 3}}, false, "FileError 5", false, true},
    StepRow{"backup cut short while read", {{Step::Read, kNoTransfer, 3}}, false,
            "BackupUnfit: default.dat has 0 bytes where the game file has 300000: it is not a "
            "copy of this game file", false, true},
    StepRow{"temporary file", {{Step::CreateExclusive, qm::kFileAccessDenied, 1}}, false,
            atStep(qm::FileStep::MakeCopy), false, true},
    StepRow{"write", {{Step::Write, qm::kDiskFull, 1}}, false, atStep(qm::FileStep::WriteCopy),
            false, true},
    StepRow{"flush", {{Step::FlushToDisk, kEio, 1}}, false, atStep(qm::FileStep::FlushCopy),
            false, true},
    StepRow{"permissions", {{Step::CopyPermissions, qm::kFileAccessDenied, 1}}, false,
            atStep(qm::FileStep::CopyPermissions), false, true},
    StepRow{"lock the new file", {{Step::Lock, kEio, 3}}, false, atStep(qm::FileStep::Lock),
            false, true},
    StepRow{"rename", {{Step::RenameReplace, qm::kFileAccessDenied, 1}}, false,
            atStep(qm::FileStep::PutInPlace), false, true},
    StepRow{"folder flush", {{Step::FlushDirectory, kEio, 1}}, false,
            "WrittenNotFlushed " + std::to_string(kEio), true, true},
    StepRow{"in place", {}, true, "Written in place", true, true},
    StepRow{"in place write", {{Step::Write, qm::kDiskFull, 1}}, true,
            atStep(qm::FileStep::WriteInPlace), false, true},
    StepRow{"in place flush", {{Step::FlushToDisk, kEio, 1}}, true,
            atStep(qm::FileStep::FlushInPlace), true, true},
    StepRow{"shared lock taken back", {{Step::Lock, kEio, 3}}, true, "LockLost after writing",
            true, false},
    StepRow{"writer lock let go", {{Step::Unlock, kEio, 1}}, true, "LockLost after writing", true,
            false}),
    RowName());
// clang-format on

namespace {

struct UnfitRow {
    std::string name;
    long long backupSize; // -1: no backup
    std::string message;
};

class UnfitBackup : public RestoreTest, public testing::WithParamInterface<UnfitRow> {};

} // namespace

TEST_P(UnfitBackup, isRefusedWithNothingWritten) {
    const UnfitRow& row = GetParam();
    fs::remove(backupPath_);
    if (row.backupSize >= 0) {
        ASSERT_TRUE(
            writeFile(backupPath_, makeContent(static_cast<std::size_t>(row.backupSize), 11)));
    }
    const Bytes backupBefore = readFile(backupPath_);
    qm::GameFile game(apiPath(gamePath_));
    game.open();

    EXPECT_EQ(whatHappened(game, backupPath_), "BackupUnfit: " + row.message);
    EXPECT_EQ(readFile(gamePath_), game_);
    EXPECT_EQ(fs::exists(backupPath_), row.backupSize >= 0) << "no backup is made for a restore";
    EXPECT_EQ(readFile(backupPath_), backupBefore);
    expectHeld(game);
}

INSTANTIATE_TEST_SUITE_P(
    Restore, UnfitBackup,
    testing::Values(
        UnfitRow{"longer", kSize + 1,
                 "default.dat has 300001 bytes where the game file has 300000: it is not a "
                 "copy of this game file"},
        UnfitRow{"shorter", 14212,
                 "default.dat has 14212 bytes where the game file has 300000: it is not a copy "
                 "of this game file"},
        UnfitRow{"empty", 0,
                 "default.dat has 0 bytes where the game file has 300000: it is not a copy of "
                 "this game file"},
        UnfitRow{"missing", -1, "default.dat is missing"}),
    RowName());

TEST_F(RestoreTest, opensAGameFileThatWasNotOpen) {
    qm::GameFile game(apiPath(gamePath_));
    EXPECT_EQ(whatHappened(game, backupPath_), "Written");
    EXPECT_EQ(readFile(gamePath_), backup_);
    expectHeld(game);
}

// Without a game file there is no size to check the backup against: nothing is made.
TEST_F(RestoreTest, aMissingGameFileIsNotMade) {
    fs::remove(gamePath_);
    qm::GameFile game(apiPath(gamePath_));
    EXPECT_EQ(whatHappened(game, backupPath_), atStep(qm::FileStep::Open));
    EXPECT_FALSE(game.isOpen());
    EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"default.dat"});
}

TEST_F(RestoreTest, anotherEditorOrRewriteKeepsItAway) {
    qm::GameFile game(apiPath(gamePath_));
    game.open();
    {
        qm::GameFile second(apiPath(gamePath_));
        second.open();
        EXPECT_EQ(whatHappened(game, backupPath_), "FileInUse");
    }
    EXPECT_EQ(readFile(gamePath_), game_);
    expectHeld(game);
    // A command line rewrite under way while the editor had the file closed.
    game.close();
    {
        qm::ExclusiveUse other(apiPath(gamePath_));
        EXPECT_EQ(whatHappened(game, backupPath_), "FileInUse by a rewrite");
        EXPECT_FALSE(game.isLocked());
    }
    EXPECT_EQ(whatHappened(game, backupPath_), "Written");
    expectHeld(game);
}

#ifndef _WIN32

// What the player set on the file stays, as for any rewrite (Windows files carry only the
// read-only attribute, which keeps the editor from opening the file at all).
TEST_F(RestoreTest, keepsTheGameFilesMode) {
    for (const auto mode : {fs::perms(0755), fs::perms(0600), fs::perms(0664)}) {
        fs::permissions(gamePath_, mode);
        ASSERT_TRUE(writeFile(backupPath_, makeContent(kSize, static_cast<std::uint32_t>(mode))));
        qm::GameFile game(apiPath(gamePath_));
        game.open();
        EXPECT_EQ(whatHappened(game, backupPath_), "Written");
        EXPECT_EQ(fs::status(gamePath_).permissions(), mode);
    }
}

#endif
