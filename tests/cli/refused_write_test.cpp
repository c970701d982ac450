// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the OS really refuses, with nothing injected: the message names the step and
// the path, in words, and the game file keeps its bytes.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>

#include "cli_fixture.h"
#include "gamefile/utf8_path.h"
#include "row_name.h"

namespace fs = std::filesystem;

namespace {

class RefusedWriteTest : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    }
};

struct FolderRow {
    std::string name;
    bool backupExists; // else the import's first step is making the backup
};

class ReadOnlyFolderTest : public RefusedWriteTest,
                           public ::testing::WithParamInterface<FolderRow> {};

// Where nobody may make a file beside the game file, the player is sent to the folder,
// not to the game file, which they may well be allowed to write.
TEST_P(ReadOnlyFolderTest, namesTheFolderAndChangesNothing) {
    if (GetParam().backupExists) {
        ASSERT_TRUE(writeFile(backupPath(), gameBytes()));
    }
    const auto original = gameBytes();
    fs::permissions(gamePath(), fs::perms(0666));
    fs::permissions(dir() / "mod.ini", fs::perms(0644));
    fs::permissions(dir(), fs::perms(0555));

    const RunResult result = runAsPlayer({"import", "mod.ini"});
    fs::permissions(dir(), fs::perms(0755));

    ASSERT_NE(result.status, kChildNotPrepared) << "could not become user nobody";
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: " + qm::utf8Of(fs::canonical(dir())) +
                              ": cannot write in the game's folder: File access denied.\n");
    EXPECT_EQ(gameBytes(), original);
    EXPECT_EQ(fs::exists(backupPath()), GetParam().backupExists);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadOnlyFolderTest,
                         ::testing::Values(FolderRow{"BackupInPlace", true},
                                           FolderRow{"BackupStillToMake", false}),
                         qmtest::RowName());

// The folder may be written but the game file not: the game file is the one named.
TEST_F(RefusedWriteTest, aGameFileTheUserMayNotWriteIsNamed) {
    const auto original = gameBytes();
    fs::permissions(dir(), fs::perms(0777));
    fs::permissions(dir() / "mod.ini", fs::perms(0644));
    fs::permissions(gamePath(), fs::perms(0444));
    const RunResult result = runAsPlayer({"import", "mod.ini"});
    ASSERT_NE(result.status, kChildNotPrepared) << "could not become user nobody";
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: cannot open it to change it: File "
                          "access denied.\n");
    EXPECT_EQ(gameBytes(), original);
    EXPECT_FALSE(fs::exists(backupPath()));
}

// A file size limit (ulimit -f) below the game file's size: the OS's own words, not a
// bare number.
TEST_F(RefusedWriteTest, aFileSizeLimitIsSaidInWords) {
    ASSERT_TRUE(writeFile(backupPath(), gameBytes()));
    const auto original = gameBytes();
    const RunResult result = runInChild({"import", "mod.ini"}, [] {
        // Without this the limit kills the process instead of failing the write.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    ASSERT_NE(result.status, kChildNotPrepared) << "could not set the limit";
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: cannot write the new copy: File too "
                          "large (error 27).\n");
    EXPECT_EQ(gameBytes(), original);
    for (const auto& entry : fs::directory_iterator(dir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path();
}

} // namespace

#endif
