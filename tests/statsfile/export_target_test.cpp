// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game file and its backup are refused as export targets by identity, not by name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "statsfile/export_target.h"
#include "temp_dir.h"

using qm::statsfile::isGameOrBackup;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

class ExportTargetTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeFile(dir_ / "vantor95.exe", makeContent(100, 1)));
        ASSERT_TRUE(writeFile(dir_ / "default.dat", makeContent(100, 2)));
        ASSERT_TRUE(writeFile(dir_ / "stats.ini", makeContent(100, 3)));
        fs::current_path(dir_.path());
    }
    void TearDown() override { fs::current_path(before_); }

    fs::path before_ = fs::current_path();
    TempDir dir_;
};

} // namespace

TEST_F(ExportTargetTest, theGameFileAndTheBackupUnderAnyNameAreRefused) {
    EXPECT_TRUE(isGameOrBackup("vantor95.exe"));
    EXPECT_TRUE(isGameOrBackup("default.dat"));
    EXPECT_TRUE(isGameOrBackup("./default.dat"));
    EXPECT_TRUE(isGameOrBackup(apiPath(dir_ / "vantor95.exe")));
    fs::create_directory("sub");
    EXPECT_TRUE(isGameOrBackup("sub/../vantor95.exe"));

    fs::create_hard_link("default.dat", "hard.dat");
    EXPECT_TRUE(isGameOrBackup("hard.dat"));
    std::error_code error;
    fs::create_symlink("vantor95.exe", "link.exe", error);
    if (!error) {
        EXPECT_TRUE(isGameOrBackup("link.exe"));
        fs::create_symlink(fs::path("..") / "default.dat", fs::path("sub") / "link.dat");
        EXPECT_TRUE(isGameOrBackup("sub/link.dat"));
    }
}

TEST_F(ExportTargetTest, otherFilesAndNewNamesAreNot) {
    EXPECT_FALSE(isGameOrBackup("stats.ini"));
    EXPECT_FALSE(isGameOrBackup("new.ini"));
    EXPECT_FALSE(isGameOrBackup(""));
    // A copy holds the same bytes but is another file.
    fs::copy_file("default.dat", "copy.dat");
    EXPECT_FALSE(isGameOrBackup("copy.dat"));
    // The names belong to the game's folder only.
    fs::create_directory("sub");
    EXPECT_FALSE(isGameOrBackup("sub/default.dat"));
    EXPECT_FALSE(isGameOrBackup("sub/vantor95.exe"));
}

// Before the first start there is no backup, and an export under its name would take the
// place the backup is to have.
TEST_F(ExportTargetTest, theNamesAreRefusedBeforeTheFilesExist) {
    fs::remove("default.dat");
    fs::remove("vantor95.exe");
    fs::create_directory("sub");
    for (const std::string path : {"default.dat", "./default.dat", "sub/../default.dat",
                                   "vantor95.exe", "sub/../vantor95.exe"})
        EXPECT_TRUE(isGameOrBackup(path)) << path;
    EXPECT_TRUE(isGameOrBackup(apiPath(dir_ / "default.dat")));
    std::error_code error;
    fs::create_symlink("default.dat", "dangling.dat", error);
    if (!error) {
        EXPECT_TRUE(isGameOrBackup("dangling.dat")) << "writing through the link makes it";
        fs::create_symlink(fs::path("..") / "vantor95.exe", fs::path("sub") / "up.exe");
        EXPECT_TRUE(isGameOrBackup("sub/up.exe"));
    }
#ifdef _WIN32
    // Windows takes these for the same names.
    EXPECT_TRUE(isGameOrBackup("DEFAULT.DAT"));
    EXPECT_TRUE(isGameOrBackup("Vantor95.EXE"));
    EXPECT_TRUE(isGameOrBackup("default.dat."));
#endif
    EXPECT_FALSE(isGameOrBackup("default.dat.ini"));
    EXPECT_FALSE(isGameOrBackup("sub/default.dat"));
}
