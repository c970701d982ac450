// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What is taken in as a stats file: only a regular file, opened without waiting, no
// larger than a stats file can be, and text that can be one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "file_bytes.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "statsfile/stats_file_input.h"
#include "temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using qm::statsfile::kMaxStatsFileBytes;
using qm::statsfile::NotAStatsFile;
using qm::statsfile::readStatsFileInput;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

// Runs readStatsFileInput on paths and on streams and compares what comes out as one string. The
// fixture writes the input into its own temporary folder, and outcome() turns a returned text or
// either exception type into that string, so a single comparison checks both the kind of result
// and its wording. The path tests go from what may be opened at all, through size, to content; the
// stream test repeats the size and content checks where there is no file to inspect. Faults
// injected into the qm::os layer stand in for failures of the system.
class StatsFileInputTest : public testing::Test {
protected:
    // Faults are set through qm::os and not in the fixture, so one left behind could fail the
    // reads of a later test in the same process.
    void TearDown() override { qm::os::clearFaults(); }

    // The stream is a temporary, so it is flushed and closed before the path is returned. Binary
    // mode keeps "\n" a single byte on Windows, which the exact size and content comparisons need.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return apiPath(dir_ / name);
    }

    // "Kind: reason" for a NotAStatsFile, "FileError N" for a FileError, else the content.
    template <typename Read> static std::string outcome(Read&& read) {
        try {
            return read();
        } catch (const NotAStatsFile& notOne) {
            // Indexed by the number of the enum value, so the order here must follow that of the
            // kinds, and a new kind needs its name added.
            const char* kinds[] = {"Folder", "NotRegular", "TooLarge", "Content"};
            return std::string(kinds[static_cast<int>(notOne.kind())]) + ": " + notOne.what();
        } catch (const qm::FileError& error) {
            return "FileError " + std::to_string(error.code());
        }
    }

    TempDir dir_;
};

const std::string kText = "[Vehicles: APC]\nSpeed = 20\n";

} // namespace

TEST_F(StatsFileInputTest, aStatsFileIsReadWhole) {
    const std::string path = write("mod.ini", kText);
    EXPECT_EQ(outcome([&] { return readStatsFileInput(path); }), kText);
    EXPECT_EQ(outcome([&] { return readStatsFileInput(write("empty.ini", "")); }), "");
}

TEST_F(StatsFileInputTest, aFolderIsNoStatsFile) {
    fs::create_directory(dir_ / "folder");
    EXPECT_EQ(outcome([&] { return readStatsFileInput(apiPath(dir_ / "folder")); }),
              "Folder: is a folder, not a file");
}

TEST_F(StatsFileInputTest, aMissingFileIsAFileError) {
    EXPECT_EQ(outcome([&] { return readStatsFileInput(apiPath(dir_ / "missing.ini")); }),
              "FileError 2");
}

#ifndef _WIN32

// Opened plainly, a named pipe with no writer would wait for one for ever.
TEST_F(StatsFileInputTest, aNamedPipeIsRefusedWithoutWaiting) {
    const fs::path fifo = dir_ / "pipe.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(outcome([&] { return readStatsFileInput(apiPath(fifo)); }),
              "NotRegular: is not a regular file");
}

// A device that never ends is not read at all.
TEST_F(StatsFileInputTest, aDeviceIsRefused) {
    EXPECT_EQ(outcome([] { return readStatsFileInput("/dev/zero"); }),
              "NotRegular: is not a regular file");
}

TEST_F(StatsFileInputTest, aLinkToAFileIsRead) {
    const std::string path = write("mod.ini", kText);
    // The relative target resolves against the folder that holds the link, not the working
    // directory. The file type that counts is the target's.
    fs::create_symlink("mod.ini", dir_ / "link.ini");
    EXPECT_EQ(outcome([&] { return readStatsFileInput(apiPath(dir_ / "link.ini")); }), kText);
}

#endif

TEST_F(StatsFileInputTest, aFileOverTheCapIsRefused) {
    // Comment lines: text a stats file may hold, only too much of it.
    std::string text;
    // The loop may overshoot by part of a line; the resize cuts the text to exactly the cap and
    // the last byte becomes a line end again. That size is still accepted, and one more byte is
    // refused.
    while (text.size() < kMaxStatsFileBytes)
        text += "; a line of comment, padding the file out\n";
    text.resize(kMaxStatsFileBytes);
    text.back() = '\n';
    EXPECT_EQ(outcome([&] { return readStatsFileInput(write("full.ini", text)); }), text);
    EXPECT_EQ(outcome([&] { return readStatsFileInput(write("over.ini", text + ";")); }),
              "TooLarge: is larger than a stats file can be (at most 1 MiB)");
}

TEST_F(StatsFileInputTest, contentThatCannotBeAStatsFileIsRefused) {
    // The length is given because a string built from the bare literal would stop at the first NUL
    // and hold only "MZ".
    EXPECT_EQ(outcome([&] { return readStatsFileInput(write("bin", std::string("MZ\0\0", 4))); }),
              "Content: not a stats file: it holds NUL bytes, as a binary file does");
    EXPECT_EQ(outcome([&] {
                  return readStatsFileInput(
                      write("a.csv", "page,unit,field,value\nVehicles,APC,Speed,20\n"));
              }),
              "Content: not a stats file but CSV; import takes what export writes without --csv");
    // In UTF-8 the byte E9 opens a three-byte sequence, and the line end after it cannot continue
    // one.
    EXPECT_EQ(outcome([&] { return readStatsFileInput(write("latin1.ini", "; caf\xE9\n")); }),
              "Content: not a stats file: it is not UTF-8 text");
    EXPECT_EQ(qm::statsfile::notAStatsFileReason(kText), "");
}

TEST_F(StatsFileInputTest, theOsFailuresAreFileErrors) {
    const std::string path = write("mod.ini", kText);
    qm::os::injectFault(qm::os::Step::OpenForReading, qm::kFileAccessDenied);
    EXPECT_EQ(outcome([&] { return readStatsFileInput(path); }), "FileError 5");
    // This fault is aimed at the step after opening, when there is a handle to give back. On
    // Windows a handle left open can make the removal below fail.
    qm::os::injectFault(qm::os::Step::Read, qm::unmappedOsError(5));
    EXPECT_EQ(outcome([&] { return readStatsFileInput(path); }), "FileError 5");
    // Nothing of it is left open: the file can go.
    EXPECT_TRUE(fs::remove(dir_ / "mod.ini"));
}

TEST_F(StatsFileInputTest, aStreamIsCappedAndCheckedAlike) {
    std::istringstream plain(kText);
    EXPECT_EQ(outcome([&] { return readStatsFileInput(plain); }), kText);
    // Semicolons alone are acceptable text, so only the length, 100 bytes past the cap, can cause
    // the refusal.
    std::istringstream endless(std::string(kMaxStatsFileBytes + 100, ';'));
    EXPECT_EQ(outcome([&] { return readStatsFileInput(endless); }),
              "TooLarge: is larger than a stats file can be (at most 1 MiB)");
    std::istringstream binary(std::string("\0\1", 2));
    EXPECT_EQ(outcome([&] { return readStatsFileInput(binary); }),
              "Content: not a stats file: it holds NUL bytes, as a binary file does");
}
