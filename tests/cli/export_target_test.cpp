// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where export -o writes: a regular file is replaced whole, anything else is written to
// as it is, and "-" is standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli_fixture.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class ExportTargetTest : public GameDirTest {};

TEST_F(ExportTargetTest, ADashIsStandardOutput) {
    const RunResult plain = run({"export"});
    const RunResult dash = run({"export", "-o", "-"});
    ASSERT_EQ(dash.status, 0) << dash.err;
    EXPECT_EQ(dash.out, plain.out);
    EXPECT_FALSE(fs::exists(dir() / "-"));
}

// Before the first start there is no backup yet: an export must not take its name.
TEST_F(ExportTargetTest, TheBackupsNameIsRefusedBeforeThereIsABackup) {
    ASSERT_FALSE(fs::exists(backupPath()));
    for (const std::string target : {"default.dat", "./default.dat"}) {
        const RunResult result = run({"export", "-o", target});
        EXPECT_EQ(result.status, 2) << target;
        EXPECT_EQ(result.err, "quartermaster-cli: -o must not name vantor95.exe or default.dat\n"
                              "Try 'quartermaster-cli export --help'.\n");
        EXPECT_FALSE(fs::exists(backupPath())) << target;
    }
    // A file of that name in another folder is only a stats file.
    fs::create_directory(dir() / "mods");
    const RunResult elsewhere = run({"export", "-o", "mods/default.dat"});
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
    EXPECT_TRUE(fs::exists(dir() / "mods" / "default.dat"));
}

// The history is the record of every write: no export takes its place, by any name.
TEST_F(ExportTargetTest, TheHistoryIsRefusedByNameAndByLink) {
    writeText("quartermaster-history.txt", "; the history\n");
    fs::create_hard_link(dir() / "quartermaster-history.txt", dir() / "notes.txt");
    for (const std::string target : {"quartermaster-history.txt", "notes.txt"}) {
        const RunResult result = run({"export", "-o", target});
        EXPECT_EQ(result.status, 2) << target;
        EXPECT_EQ(result.err, "quartermaster-cli: -o must not name quartermaster-history.txt\n"
                              "Try 'quartermaster-cli export --help'.\n");
    }
    EXPECT_EQ(readText("quartermaster-history.txt"), "; the history\n");
}

#ifndef _WIN32

TEST_F(ExportTargetTest, APipeGetsTheTextAndStaysAPipe) {
    const fs::path fifo = dir() / "stats.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader, as a shell's `cat stats.fifo > got.ini` would be.
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        std::ifstream in(fifo, std::ios::binary);
        std::ofstream(dir() / "got.ini", std::ios::binary)
            << std::string(std::istreambuf_iterator<char>(in), {});
        ::_exit(0);
    }
    const RunResult result = run({"export", "-o", "stats.fifo"});
    int status = -1;
    ASSERT_EQ(::waitpid(reader, &status, 0), reader);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(readText("got.ini"), run({"export"}).out);
}

TEST_F(ExportTargetTest, ADeviceIsWrittenToAndKept) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "making a device node takes root";
    }
    const fs::path device = dir() / "null";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "this system refuses device nodes here (a container without mknod)";
    }
    const RunResult result = run({"export", "-o", "null"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_character_file(device));
    EXPECT_EQ(result.out, "");
}

#endif

} // namespace
