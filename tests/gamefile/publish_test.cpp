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
#include "gamefile/game_file.h"
#include "gamefile/open_game.h"
#include "gamefile/platform.h"
#include "row_name.h"
#include "temp_dir.h"

using qm::os::Step;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

struct Fault {
    Step step;
    int code;
};

const std::vector<std::string> kNone;

class PublishTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeFile(gamePath_, game_)); }
    void TearDown() override { qm::os::clearFaults(); }

    std::optional<qm::FileError> makeBackup() {
        return failureOf([&] { qm::makeBackup(apiPath(gamePath_), apiPath(backupPath_)); });
    }

    TempDir dir_;
    fs::path gamePath_ = dir_ / "vantor95.exe";
    fs::path backupPath_ = dir_ / "default.dat";
    Bytes game_ = makeContent(9000, 30);
};

} // namespace

#ifndef _WIN32

namespace {

// Results as the platform layer reports them.
int refused(int err) {
    return qm::os::translateErrno(err);
}

struct FallbackRow {
    std::string name;
    std::vector<Fault> faults;
    bool backupBefore; // another copy of the program published one meanwhile
    int code;          // 0: a backup is in place afterwards
};

class PublishFallback : public PublishTest, public testing::WithParamInterface<FallbackRow> {};

// File systems without hard links refuse link() in several ways; a rename that will not
// replace does the job there, and where even that flag is unknown, a checked rename.
TEST_P(PublishFallback, publishesOnceAndNeverOverABackup) {
    const FallbackRow& row = GetParam();
    const Bytes earlier = makeContent(4000, 31);
    if (row.backupBefore) {
        ASSERT_TRUE(writeFile(backupPath_, earlier));
    }
    for (const Fault& fault : row.faults)
        qm::os::injectFault(fault.step, fault.code);

    const auto error = makeBackup();
    qm::os::clearFaults();
    if (row.code == 0) {
        EXPECT_FALSE(error) << error->what();
        EXPECT_EQ(readFile(backupPath_), row.backupBefore ? earlier : game_);
    } else {
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), row.code);
        EXPECT_EQ(fs::exists(backupPath_), row.backupBefore);
    }
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
    EXPECT_EQ(readFile(gamePath_), game_);
}

const int kLinkRefusals[] = {EPERM, EOPNOTSUPP, EMLINK};

std::vector<FallbackRow> fallbackRows() {
    std::vector<FallbackRow> rows;
    for (int err : kLinkRefusals)
        rows.push_back({"no hard links, errno " + std::to_string(err),
                        {{Step::HardLink, refused(err)}},
                        false,
                        0});
    for (int err : {EINVAL, ENOSYS, EOPNOTSUPP})
        rows.push_back({"no no-replace rename either, errno " + std::to_string(err),
                        {{Step::HardLink, refused(EPERM)}, {Step::RenameNoReplace, refused(err)}},
                        false,
                        0});
    rows.push_back(
        {"no hard links, backup appeared meanwhile", {{Step::HardLink, refused(EPERM)}}, true, 0});
    rows.push_back({"checked rename, backup appeared meanwhile",
                    {{Step::HardLink, refused(EPERM)}, {Step::RenameNoReplace, refused(EINVAL)}},
                    true,
                    0});
    rows.push_back({"rename refused as well",
                    {{Step::HardLink, refused(EPERM)}, {Step::RenameNoReplace, refused(EACCES)}},
                    false,
                    qm::kFileAccessDenied});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Backup, PublishFallback, testing::ValuesIn(fallbackRows()), RowName());

} // namespace

#endif

// The backup is published but its temporary name will not go: the backup counts, and the
// leftover goes at the next start-up check.
TEST_F(PublishTest, temporaryNameThatWillNotGoIsSweptAtTheNextOpening) {
    qm::os::injectFault(Step::RemoveFile, qm::kFileAccessDenied);
    EXPECT_FALSE(makeBackup());
    qm::os::clearFaults();
    EXPECT_EQ(readFile(backupPath_), game_);
#ifdef _WIN32
    // A move leaves no second name behind.
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
#else
    EXPECT_EQ(tempLeftovers(dir_.path()).size(), 1u);
#endif

    qm::GameFile game(apiPath(gamePath_));
    EXPECT_EQ(qm::openGameAndBackup(game, apiPath(backupPath_)), qm::OpenOutcome::Opened);
    EXPECT_EQ(tempLeftovers(dir_.path()), kNone);
    EXPECT_EQ(readFile(backupPath_), game_);
}
