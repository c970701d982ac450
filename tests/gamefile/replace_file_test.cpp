// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "failure_of.h"
#include "file_bytes.h"
#include "gamefile/backup.h"
#include "gamefile/game_file.h"
#include "gamefile/open_game.h"
#include "gamefile/platform.h"
#include "gamefile/replace_file.h"
#include "row_name.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using qm::os::kNoTransfer;
using qm::os::kShortTransfer;
using qm::os::Step;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

const std::vector<std::string> kNone;
// An OS error with no code of its own travels through the os layer with the kUnmappedOsError flag
// set, while the exceptions carry the plain number. A fault is therefore injected as kEio, but the
// caught error is compared with EIO.
constexpr int kEio = qm::unmappedOsError(EIO);

// Gives each test its own folder holding one file of old content, plus different content to put in
// its place. The lengths differ too (70000 and 90000 bytes), so a cut-off or mixed file equals
// neither and fails the comparison.
class ReplaceFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeFile(path_, old_)); }
    // Faults outlive the call they were meant for. Clearing them here covers tests that don't do
    // it themselves and those that an ASSERT ends early, so the next test starts without any.
    void TearDown() override { qm::os::clearFaults(); }

    void replace() { qm::replaceFileContents(apiPath(path_), fresh_); }

    TempDir dir_;
    // Must stay declared after dir_: members are initialised in declaration order, and this path
    // is built from the folder's.
    fs::path path_ = dir_ / "vantor95.exe";
    Bytes old_ = makeContent(70000, 50);
    Bytes fresh_ = makeContent(90000, 51);
};

} // namespace

TEST_F(ReplaceFileTest, putsTheBytesInPlace) {
    replace();
    EXPECT_EQ(readFile(path_), fresh_);
    EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"vantor95.exe"});

    // Empty content is valid input: the file goes from 90000 bytes to none instead of being
    // refused or left alone.
    fresh_.clear();
    replace();
    EXPECT_EQ(readFile(path_), fresh_);
}

namespace {

// One step made to fail on its nth call, counted from 1, with the code the os layer then reports.
struct StepRow {
    std::string name;
    Step step;
    int code;
    int nth;
    bool replaced; // the rename was done before the failure
};

class ReplaceStepFails : public ReplaceFileTest, public testing::WithParamInterface<StepRow> {};

} // namespace

TEST_P(ReplaceStepFails, leavesOneWholeFileAndNoTemporaryFile) {
    const StepRow& row = GetParam();
    qm::os::injectFault(row.step, row.code, row.nth);
    const auto error = failureOf([&] { replace(); });
    qm::os::clearFaults();
    ASSERT_TRUE(error);
    // The mask takes the flag off an unmapped code, so kEio is expected as EIO. Mapped codes such
    // as kDiskFull are expected as they are.
    EXPECT_EQ(error->code(), row.code & ~qm::kUnmappedOsError);
    EXPECT_EQ(readFile(path_), row.replaced ? fresh_ : old_);
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
}

// Up to and including the rename, a failure must leave the old bytes under the name, because only
// the temporary file has been touched. The folder flush comes after the rename, so that row alone
// expects the new bytes along with an error.
INSTANTIATE_TEST_SUITE_P(
    Replace, ReplaceStepFails,
    testing::Values(StepRow{"link target", Step::ResolveLink, kEio, 1, false},
                    StepRow{"create temporary", Step::CreateExclusive, qm::kFileAccessDenied, 1,
                            false},
                    StepRow{"write", Step::Write, qm::kDiskFull, 1, false},
                    StepRow{"flush", Step::FlushToDisk, kEio, 1, false},
                    StepRow{"permissions", Step::CopyPermissions, qm::kFileAccessDenied, 1, false},
                    StepRow{"close", Step::Close, kEio, 1, false},
                    StepRow{"rename", Step::RenameReplace, qm::kFileAccessDenied, 1, false},
                    StepRow{"folder flush", Step::FlushDirectory, kEio, 1, true}),
    RowName());

namespace {

using qmtest::PrintTo;

struct WriteRow {
    std::string name;
    std::vector<int> writes; // what each write in turn is made to do
    int code;                // 0: the new bytes are in place
};

class ReplaceWrites : public ReplaceFileTest, public testing::WithParamInterface<WriteRow> {};

} // namespace

// The OS may write less than asked: the rest is written after it. Only a write that moves
// nothing means a full disk.
TEST_P(ReplaceWrites, retryShortOnesAndStopAtOneThatMovesNothing) {
    const WriteRow& row = GetParam();
    // Entry i is for write number i + 1, and writes past the end of the list run normally. With
    // {kShortTransfer, kNoTransfer} the first write moves a part and the second nothing, which
    // must end in kDiskFull with the old file intact.
    for (std::size_t i = 0; i < row.writes.size(); ++i)
        qm::os::injectFault(Step::Write, row.writes[i], static_cast<int>(i) + 1);
    const auto error = failureOf([&] { replace(); });
    qm::os::clearFaults();
    if (row.code == 0) {
        // The message is only evaluated when the expectation fails, which is when error holds
        // something to dereference.
        EXPECT_FALSE(error) << error->what();
        EXPECT_EQ(readFile(path_), fresh_);
    } else {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), row.code);
        EXPECT_EQ(readFile(path_), old_);
    }
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
}

INSTANTIATE_TEST_SUITE_P(
    Replace, ReplaceWrites,
    testing::Values(
        WriteRow{"one short write", {kShortTransfer}, 0},
        WriteRow{"short writes in a row", {kShortTransfer, kShortTransfer, kShortTransfer}, 0},
        WriteRow{"write moves nothing", {kNoTransfer}, qm::kDiskFull},
        WriteRow{"nothing after a short one", {kShortTransfer, kNoTransfer}, qm::kDiskFull}),
    RowName());

#ifndef _WIN32

namespace {

struct Stat {
    mode_t mode;
    uid_t uid;
    gid_t gid;
};
// Returns a value, so it can't use ASSERT, which needs a void function. A failed stat is recorded
// as a test failure and the zeroed fields are returned.
Stat statOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ADD_FAILURE() << "cannot stat " << path;
    // Drops the file type and keeps the permission bits with set-user-ID, set-group-ID and sticky:
    // a regular file's 0100755 becomes 0755.
    return {static_cast<mode_t>(st.st_mode & 07777), st.st_uid, st.st_gid};
}

} // namespace

// What the player set on the file stays: its mode, and its owner where we may give it.
TEST_F(ReplaceFileTest, keepsModeOwnerAndGroup) {
    // 0444 belongs here because renaming over a file needs write permission on the folder, not on
    // the file itself.
    for (const mode_t mode : {0755, 0600, 0664, 0444}) {
        ASSERT_EQ(::chmod(path_.c_str(), mode), 0);
        replace();
        EXPECT_EQ(statOf(path_).mode, mode);
    }
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another owner, so the owner and group "
                        "are checked as root only";
    }
    // The owner is changed before the mode because chown may clear the set-user-ID bit, which
    // 04750 contains. The same holds for the replacement: the bit only survives if the mode is set
    // after the owner.
    ASSERT_EQ(::chown(path_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 04750), 0);
    replace();
    const Stat after = statOf(path_);
    EXPECT_EQ(after.uid, 65534u);
    EXPECT_EQ(after.gid, 65534u);
    EXPECT_EQ(after.mode, mode_t{04750});

    qm::GameFile game(apiPath(path_));
    game.open();
    // A backup is accepted only at the game file's exact size. That is now the size of fresh_,
    // since replace() has run, and no longer that of old_.
    const Bytes backup = makeContent(fresh_.size(), 52);
    ASSERT_TRUE(writeFile(dir_ / "default.dat", backup));
    qm::restoreBackup(game, apiPath(dir_ / "default.dat"));
    EXPECT_EQ(readFile(path_), backup);
    EXPECT_EQ(statOf(path_).uid, 65534u);
    EXPECT_EQ(statOf(path_).gid, 65534u);
}

namespace {

// The game file as a symbolic link to the real file in another folder.
class LinkedGameTest : public ReplaceFileTest {
protected:
    // Doesn't call the base SetUp, which would write a plain file at path_, where the link has to
    // go. The link's text is relative and is resolved from the link's own folder, so it leads to
    // target_.
    void SetUp() override {
        ASSERT_TRUE(fs::create_directory(dir_ / "real"));
        ASSERT_TRUE(writeFile(target_, old_));
        fs::create_symlink(fs::path("real") / "game.bin", path_);
    }

    // Comparing the link's text as well shows that it was not remade with another target. Both
    // folders are searched, as a temporary file could be left beside the link or beside the
    // target.
    void expectLinkKept() {
        EXPECT_TRUE(fs::is_symlink(path_));
        EXPECT_EQ(fs::read_symlink(path_), fs::path("real") / "game.bin");
        EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
        EXPECT_EQ(tempLeftovers(dir_ / "real"), kNone);
    }

    fs::path target_ = dir_ / "real" / "game.bin";
};

} // namespace

TEST_F(LinkedGameTest, replaceChangesTheTargetAndKeepsTheLink) {
    ASSERT_EQ(::chmod(target_.c_str(), 0640), 0);
    replace();
    expectLinkKept();
    EXPECT_EQ(readFile(target_), fresh_);
    EXPECT_EQ(statOf(target_).mode, mode_t{0640});
}

TEST_F(LinkedGameTest, restoreChangesTheTargetAndKeepsTheLink) {
    const fs::path backup = dir_ / "default.dat";
    // Same size as the target, or the restore would refuse it, but made from another seed so that
    // the two contents can be told apart.
    const Bytes original = makeContent(old_.size(), 52);
    ASSERT_TRUE(writeFile(backup, original));
    qm::GameFile game(apiPath(path_));
    game.open();
    qm::restoreBackup(game, apiPath(backup));
    expectLinkKept();
    EXPECT_EQ(readFile(target_), original);

    // The reopened file is the target itself.
    game.seek(1);
    game.writeByte(0x5A);
    EXPECT_EQ(readFile(target_).at(1), 0x5A);
}

// A run killed while restoring through the link left its file beside the target.
TEST_F(LinkedGameTest, startUpCheckSweepsBesideTheTarget) {
    // The name is built from the target's file name, not the link's, followed by a process number
    // that no running process has.
    const fs::path leftover = dir_ / "real" / "game.bin.tmp-2147480000-0";
    ASSERT_TRUE(writeFile(leftover, fresh_));
    qm::GameFile game(apiPath(path_));
    // There is no default.dat yet, so the check also makes the backup, reading the game through
    // the link. That is why it must equal old_ below.
    EXPECT_EQ(qm::openGameAndBackup(game, apiPath(dir_ / "default.dat")), qm::OpenOutcome::Opened);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(readFile(dir_ / "default.dat"), old_);
}

#endif

// FolderNotFlushed is thrown once the rename is done, so a caller catching it knows that the new
// content is already in place. An exception of another type isn't caught here and fails the test.
TEST_F(ReplaceFileTest, aFolderThatWouldNotFlushIsToldApartFromAFailedChange) {
    qm::os::injectFault(Step::FlushDirectory, kEio);
    try {
        replace();
        FAIL() << "no failure";
    } catch (const qm::FolderNotFlushed& error) {
        EXPECT_EQ(error.code(), EIO);
    }
    EXPECT_EQ(readFile(path_), fresh_);
}

namespace {

// Whether the new content may come as a new file, and what the file holds afterwards.
struct IdentityRow {
    std::string name;
    bool secondName;  // the file has a second hard link
    Step failingStep; // with kEio; OpenExisting where nothing fails (it is not called)
    bool replaced;
    int error; // 0, or the FileError's code
};

class KeepingIdentity : public ReplaceFileTest, public testing::WithParamInterface<IdentityRow> {};

} // namespace

TEST_P(KeepingIdentity, replacesOnlyAFileWithOneNameAndAnOwnerItCanKeep) {
    const IdentityRow& row = GetParam();
    // Renaming a new file over one name would leave the other name on the old content, splitting
    // the two. The call must decline by returning false, without an error.
    if (row.secondName)
        fs::create_hard_link(path_, dir_ / "second.bin");
    if (row.failingStep != Step::OpenExisting)
        qm::os::injectFault(row.failingStep, kEio);
    // Stays false when the call throws, so the failing rows expect false here together with their
    // error code.
    bool replaced = false;
    const auto error =
        failureOf([&] { replaced = qm::replaceFileKeepingIdentity(apiPath(path_), fresh_); });
    qm::os::clearFaults();
    EXPECT_EQ(error ? error->code() : 0, row.error);
    EXPECT_EQ(replaced, row.replaced);
    EXPECT_EQ(readFile(path_), row.replaced ? fresh_ : old_);
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
    if (row.secondName) {
        EXPECT_EQ(readFile(dir_ / "second.bin"), old_);
    }
}

// Declining and failing are kept apart: a second name gives false with error 0, while a check that
// can't be completed gives EIO. In both cases the file is left as it was.
INSTANTIATE_TEST_SUITE_P(
    Identity, KeepingIdentity,
    testing::Values(IdentityRow{"one name", false, Step::OpenExisting, true, 0},
                    IdentityRow{"a second name", true, Step::OpenExisting, false, 0},
                    IdentityRow{"counting names fails", false, Step::LinkCount, false, EIO},
                    IdentityRow{"comparing owners fails", false, Step::SameOwner, false, EIO}),
    RowName());

#ifndef _WIN32

namespace {

struct LinkLookupRow {
    std::string name;
    const char* path; // in the test folder
    int code;         // 0: found to be the name itself
};

class ResolveLinkRows : public ReplaceFileTest,
                        public testing::WithParamInterface<LinkLookupRow> {};

} // namespace

// Only "nothing there" means the name itself is where the data goes; any other failure
// to look leaves open whether a link would be replaced by a plain file.
TEST_P(ResolveLinkRows, reportsEveryFailureButAMissingName) {
    // The link points to itself, so any path through it fails with ELOOP.
    fs::create_directory_symlink("loop", dir_ / "loop");
    const std::string path = apiPath(dir_ / GetParam().path);
    // A marker that shows the output is written only on success: a failed lookup must leave the
    // caller's string alone.
    std::string target = "unchanged";
    EXPECT_EQ(qm::os::resolveLink(path, target), GetParam().code);
    EXPECT_EQ(target, GetParam().code == 0 ? path : "unchanged");
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, ResolveLinkRows,
    testing::Values(LinkLookupRow{"missing", "new.bin", 0},
                    LinkLookupRow{"through a file", "vantor95.exe/x", qm::kFileAccessDenied},
                    LinkLookupRow{"through a loop", "loop/x", qm::unmappedOsError(ELOOP)}),
    RowName());

TEST_F(ReplaceFileTest, aFileOfAnotherOwnerIsNotReplacedByOneOfOurs) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a file of another owner that this user may write is made as root only";
    }
    // As root the owner is always given; in a child that drops to user nobody it is not.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 0666), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process no longer has the right to change it.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(10);
        // The child leaves through _exit on every path. Returning or throwing into the test
        // framework would run the rest of the test twice and destroy the child's copy of dir_,
        // removing the folder the parent still checks.
        try {
            ::_exit(qm::replaceFileKeepingIdentity(apiPath(path_), fresh_) ? 1 : 0);
        } catch (...) {
            ::_exit(2);
        }
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status, so this is checked before the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: replaced, 2: failed, 10: could not drop root";
    EXPECT_EQ(statOf(path_).uid, 0u);
    EXPECT_EQ(readFile(path_), old_);
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
}

#endif
