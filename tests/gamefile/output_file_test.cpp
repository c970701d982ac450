// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own files are refused as output targets by identity, not by name; an output
// goes in whole or not at all, and a pipe is written into or refused, never replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "gamefile/file_error.h"
#include "gamefile/output_file.h"
#include "gamefile/platform.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using qm::GamesOwnFile;
using qm::OutputRefusal;
using qm::Streams;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

bool isGameOrBackup(const std::string& path) {
    const GamesOwnFile file = qm::gamesOwnFile(path);
    return file == GamesOwnFile::Game || file == GamesOwnFile::Backup;
}

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

class OutputFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeFile(dir_ / "vantor95.exe", makeContent(100, 1)));
        ASSERT_TRUE(writeFile(dir_ / "default.dat", makeContent(100, 2)));
        ASSERT_TRUE(writeFile(dir_ / "stats.ini", makeContent(100, 3)));
        fs::current_path(dir_.path());
    }
    void TearDown() override {
        qm::os::clearFaults();
        fs::current_path(before_);
    }

    fs::path before_ = fs::current_path();
    TempDir dir_;
};

} // namespace

TEST_F(OutputFileTest, theGameFileAndTheBackupUnderAnyNameAreRefused) {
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

TEST_F(OutputFileTest, otherFilesAndNewNamesAreNot) {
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
TEST_F(OutputFileTest, theNamesAreRefusedBeforeTheFilesExist) {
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

// The history is the player's record of every write: no output takes its place either.
TEST_F(OutputFileTest, theHistoryIsRefusedByNameAndByLink) {
    EXPECT_EQ(qm::gamesOwnFile("quartermaster-history.txt"), GamesOwnFile::History)
        << "before it exists";
    ASSERT_TRUE(writeFile(dir_ / "quartermaster-history.txt", makeContent(10, 4)));
    fs::create_hard_link("quartermaster-history.txt", "hard.txt");
    EXPECT_EQ(qm::gamesOwnFile("hard.txt"), GamesOwnFile::History);
    EXPECT_EQ(qm::outputRefusal("hard.txt", Streams::WriteInto), OutputRefusal::GamesOwn);
    EXPECT_EQ(qm::gamesOwnFile("stats.ini"), GamesOwnFile::None);
    EXPECT_EQ(qm::gamesOwnFile("vantor95.exe"), GamesOwnFile::Game);
    EXPECT_EQ(qm::gamesOwnFile("default.dat"), GamesOwnFile::Backup);
}

TEST_F(OutputFileTest, anOutputReplacesAFileWholeAndARefusalWritesNothing) {
    qm::writeOutputFile("new.ini", bytesOf("new"), Streams::Refuse);
    EXPECT_EQ(readFile(dir_ / "new.ini"), bytesOf("new"));
    std::error_code error;
    fs::create_symlink("stats.ini", "link.ini", error);
    const std::string target = error ? "stats.ini" : "link.ini";
    qm::writeOutputFile(target, bytesOf("stats"), Streams::Refuse);
    EXPECT_EQ(readFile(dir_ / "stats.ini"), bytesOf("stats"));
    EXPECT_EQ(fs::is_symlink("link.ini"), !error) << "the link stays a link";

    // A failed write leaves the earlier file as it was, and no temporary file.
    qm::os::injectFault(qm::os::Step::Write, qm::kDiskFull);
    EXPECT_THROW(qm::writeOutputFile("stats.ini", bytesOf("lost"), Streams::Refuse), qm::FileError);
    EXPECT_EQ(readFile(dir_ / "stats.ini"), bytesOf("stats"));
    EXPECT_EQ(tempLeftovers(dir_.path()), std::vector<std::string>{});

    const auto game = readFile(dir_ / "vantor95.exe");
    fs::create_directory("folder");
    for (const auto& [path, why] : {std::pair{"vantor95.exe", OutputRefusal::GamesOwn},
                                    std::pair{"hard.dat", OutputRefusal::GamesOwn},
                                    std::pair{"folder", OutputRefusal::Folder}}) {
        if (std::string(path) == "hard.dat")
            fs::create_hard_link("vantor95.exe", "hard.dat");
        try {
            qm::writeOutputFile(path, bytesOf("text"), Streams::WriteInto);
            ADD_FAILURE() << path << " was written";
        } catch (const qm::OutputRefused& refused) {
            EXPECT_EQ(refused.why(), why) << path;
        }
    }
    EXPECT_EQ(readFile(dir_ / "vantor95.exe"), game);
}

#ifndef _WIN32

// Replacing a pipe by a regular file would take it from whoever reads it: the command line
// writes into it, the editor, which must not wait for a reader, refuses it.
TEST_F(OutputFileTest, aPipeIsWrittenIntoOrRefusedAndStaysAPipe) {
    ASSERT_EQ(::mkfifo("stats.fifo", 0600), 0);
    EXPECT_EQ(qm::outputRefusal("stats.fifo", Streams::Refuse), OutputRefusal::Stream);
    EXPECT_EQ(qm::outputRefusal("stats.fifo", Streams::WriteInto), OutputRefusal::None);
    EXPECT_THROW(qm::writeOutputFile("stats.fifo", bytesOf("text"), Streams::Refuse),
                 qm::OutputRefused);
    EXPECT_TRUE(fs::is_fifo("stats.fifo"));
    // /dev/null takes what it is given, and is no file to replace.
    qm::writeOutputFile("/dev/null", bytesOf("text"), Streams::WriteInto);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

#endif
