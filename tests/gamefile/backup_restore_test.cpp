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
#include "gamefile/errno_map.h"
#include "gamefile/platform.h"
#include "platform_numbers.h"
#include "row_name.h"
#include "temp_dir.h"

using qm::os::kNoTransfer;
using qm::os::kShortTransfer;
using qm::os::Step;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

using qmtest::PrintTo;

struct Fault {
    Step step;
    int code;
    int nth;
};
using Faults = std::vector<Fault>;

void inject(const Faults& faults) {
    for (const Fault& fault : faults)
        qm::os::injectFault(fault.step, fault.code, fault.nth);
}

// The copy's read and write loop runs where the kernel copies nothing: these faults first
// make it decline.
Faults throughLoop(Faults faults) {
    faults.insert(faults.begin(), {Step::CopyRange, kNoTransfer, 1});
    return faults;
}

// The kernel copies half, then declines: the loop must go on from where it stopped.
const Faults kKernelCopiesHalf = {{Step::CopyRange, kShortTransfer, 1},
                                  {Step::CopyRange, kNoTransfer, 2}};

constexpr int kEio = qm::unmappedOsError(EIO);
const std::string kEioText = "I/O error " + std::to_string(EIO);
const std::vector<std::string> kNone;

// Sizes that make the 1 MiB copy loop run three and four rounds.
constexpr std::size_t kGameSize = (2 << 20) + 904;
constexpr std::size_t kBackupSize = (3 << 20) + 2904;

class BackupRestoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeFile(gamePath_, game_)); }
    void TearDown() override { qm::os::clearFaults(); }

    void makeBackup() { qm::makeBackup(apiPath(gamePath_), apiPath(backupPath_)); }

    TempDir dir_;
    fs::path gamePath_ = dir_ / "vantor95.exe";
    fs::path backupPath_ = dir_ / "default.dat";
    Bytes game_ = makeContent(kGameSize, 10);
    Bytes backup_ = makeContent(kBackupSize, 11);
};

template <typename Row>
class BackupRestoreTable : public BackupRestoreTest, public testing::WithParamInterface<Row> {};

class BackupCopiesExactly : public BackupRestoreTest,
                            public testing::WithParamInterface<std::size_t> {};

TEST_P(BackupCopiesExactly, everyByte) {
    const Bytes content = makeContent(GetParam(), 12);
    ASSERT_TRUE(writeFile(gamePath_, content));

    makeBackup();
    EXPECT_EQ(readFile(backupPath_), content);
    EXPECT_EQ(fs::file_size(backupPath_), GetParam());
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
}

INSTANTIATE_TEST_SUITE_P(Backup, BackupCopiesExactly,
                         testing::Values(0, 1, 2047, 2048, 2049, 4096, 5000),
                         [](const auto& row) { return std::to_string(row.param) + "_bytes"; });

TEST_F(BackupRestoreTest, backupBesideItsOwnFolder) {
    ASSERT_TRUE(fs::create_directory(dir_ / "saves"));
    const fs::path backup = dir_ / "saves" / "default.dat";
    qm::makeBackup(apiPath(gamePath_), apiPath(backup));
    EXPECT_EQ(readFile(backup), game_);
    EXPECT_EQ(tempLeftovers(dir_ / "saves"), kNone);
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
}

// Another copy of the program made the backup first: that one stays.
TEST_F(BackupRestoreTest, backupThatAppearedMeanwhileWins) {
    ASSERT_TRUE(writeFile(backupPath_, backup_));
    makeBackup();
    EXPECT_EQ(readFile(backupPath_), backup_);
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
}

// A copy whose length differs from the size seen at the start is not a backup: /proc
// files report 0 and read as text (a longer copy); some /sys files report 4096 and read a
// few bytes (a shorter one, which would leave a truncated backup).
class MisreportedSize : public BackupRestoreTest,
                        public testing::WithParamInterface<const char*> {};

TEST_P(MisreportedSize, copyIsRefused) {
    const fs::path misreported = GetParam();
    if (!fs::exists(misreported)) {
        GTEST_SKIP() << misreported << " is absent here (Windows has no /proc or /sys): no file "
                     << "with a misreported size to copy";
    }
    const auto error =
        failureOf([&] { qm::makeBackup(apiPath(misreported), apiPath(backupPath_)); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 101);
    EXPECT_FALSE(fs::exists(backupPath_));
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
}

INSTANTIATE_TEST_SUITE_P(Backup, MisreportedSize,
                         testing::Values("/proc/self/status", "/sys/devices/system/cpu/online"),
                         [](const auto& row) { return paramName(row.param); });

struct BackupStepRow {
    std::string name;
    Faults faults;
    int code; // 0: the backup is still made
    std::string text;
    bool published = false; // the failure came after the backup took its name
};
using BackupStepFails = BackupRestoreTable<BackupStepRow>;

TEST_P(BackupStepFails, leavesNoBackupAndNoTemporaryFile) {
    const BackupStepRow& row = GetParam();
    inject(row.faults);
    const auto error = failureOf([&] { makeBackup(); });
    qm::os::clearFaults();

    if (row.code == 0) {
        EXPECT_FALSE(error) << error->what();
        EXPECT_EQ(readFile(backupPath_), game_);
    } else {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), row.code);
        EXPECT_EQ(error->what(), row.text);
        if (row.published)
            EXPECT_EQ(readFile(backupPath_), game_);
        else
            EXPECT_FALSE(fs::exists(backupPath_));
    }
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
    EXPECT_EQ(readFile(gamePath_), game_);
}

std::vector<BackupStepRow> backupStepRows() {
    Faults alwaysTaken;
    for (int nth = 1; nth <= 8; ++nth)
        alwaysTaken.push_back({Step::CreateExclusive, kCreateNameTakenResult, nth});
    const std::string createTakenText = "I/O error " + std::to_string(kCreateNameTaken);
    std::vector<BackupStepRow> rows = {
        {"open game", {{Step::OpenForReading, 2, 1}}, 2, "File not found"},
        {"game size", {{Step::FileSize, 5, 1}}, 5, "File access denied"},
        {"create temp", {{Step::CreateExclusive, 4, 1}}, 4, "Too many open files"},
        {"temp name taken once", {{Step::CreateExclusive, kCreateNameTakenResult, 1}}, 0, ""},
        {"temp name always taken", alwaysTaken, kCreateNameTaken, createTakenText},
        {"kernel copy fails", {{Step::CopyRange, 101, 1}}, 101, "Disk full"},
        {"short kernel copy", {{Step::CopyRange, kShortTransfer, 1}}, 0, ""},
        {"kernel copies half", kKernelCopiesHalf, 0, ""},
        {"read after the kernel copy", {{Step::Read, kEio, 1}}, EIO, kEioText},
        {"first read", throughLoop({{Step::Read, kEio, 1}}), EIO, kEioText},
        {"last read", throughLoop({{Step::Read, kEio, 3}}), EIO, kEioText},
        {"short read", throughLoop({{Step::Read, kShortTransfer, 2}}), 0, ""},
        {"first write", throughLoop({{Step::Write, 101, 1}}), 101, "Disk full"},
        {"short last write", throughLoop({{Step::Write, kShortTransfer, 3}}), 0, ""},
        {"short writes throughout",
         throughLoop({{Step::Write, kShortTransfer, 1},
                      {Step::Write, kShortTransfer, 2},
                      {Step::Write, kShortTransfer, 4}}),
         0, ""},
        {"write moves nothing", throughLoop({{Step::Write, kNoTransfer, 2}}), 101, "Disk full"},
        {"write moves nothing after a short one",
         throughLoop({{Step::Write, kShortTransfer, 1}, {Step::Write, kNoTransfer, 2}}), 101,
         "Disk full"},
        {"flush", {{Step::FlushToDisk, kEio, 1}}, EIO, kEioText},
        {"close game", {{Step::Close, kEio, 1}}, 0, ""},
        {"close temp", {{Step::Close, kEio, 2}}, EIO, kEioText},
        {"publish", {{Step::PublishNoReplace, 5, 1}}, 5, "File access denied"},
        {"publish finds name taken but no backup",
         {{Step::PublishNoReplace, kMoveNameTakenResult, 1}},
         kMoveNameTaken,
         "I/O error " + std::to_string(kMoveNameTaken)},
        // The new name could not be made durable: the player hears of it.
        {"folder flush", {{Step::FlushDirectory, kEio, 1}}, EIO, kEioText, true},
    };
#ifndef _WIN32
    // Windows has no kernel copy: a short one already hands over to the loop there.
    rows.push_back({"second kernel copy fails",
                    {{Step::CopyRange, kShortTransfer, 1}, {Step::CopyRange, kEio, 2}},
                    EIO,
                    kEioText});
    // Where the kernel cannot copy between the two files, the loop copies instead.
    for (int err : {EXDEV, ENOSYS, EINVAL, EOPNOTSUPP}) {
        const Fault refused{Step::CopyRange, qm::os::translateErrno(err), 1};
        rows.push_back({"kernel copy refused, errno " + std::to_string(err), {refused}, 0, ""});
        rows.push_back(
            {"kernel copy refused, errno " + std::to_string(err) + ", then a write fails",
             {refused, {Step::Write, 101, 1}},
             101,
             "Disk full"});
    }
#endif
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Backup, BackupStepFails, testing::ValuesIn(backupStepRows()), RowName());

} // namespace
