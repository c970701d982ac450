// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "gamefile/game_file.h"
#include "gamefile/open_game.h"
#include "gamefile/platform.h"
#include "gamefile/stale_temps.h"
#include "temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

using namespace qmtest;
namespace fs = std::filesystem;

namespace {

// No system hands out process numbers this large.
constexpr unsigned long kDeadProcess = 2147480000UL;

// Another process that is running for sure while the object lives.
class LiveProcess {
public:
#ifdef _WIN32
    // This program again, created suspended: it runs no code and is ended on the way out.
    LiveProcess() {
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (CreateProcessW(self, nullptr, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                           nullptr, &startup, &process_))
            CloseHandle(process_.hThread);
    }
    ~LiveProcess() {
        if (process_.hProcess != nullptr) {
            TerminateProcess(process_.hProcess, 0);
            CloseHandle(process_.hProcess);
        }
    }
    unsigned long pid() const {
        return process_.dwProcessId;
    }

private:
    PROCESS_INFORMATION process_{};
#else
    // The one that started this test waits for it.
    unsigned long pid() const {
        return static_cast<unsigned long>(::getppid());
    }
#endif
};

std::string tempOf(const std::string& file, unsigned long pid, int n) {
    return file + ".tmp-" + std::to_string(pid) + "-" + std::to_string(n);
}

} // namespace

TEST(StaleTemporaries, onlyThoseOfProcessesGoneAreRemoved) {
    TempDir dir;
    const unsigned long self = qm::os::processId();
    const LiveProcess live;
    const unsigned long other = live.pid();
    ASSERT_TRUE(qm::os::processAlive(other));
    ASSERT_FALSE(qm::os::processAlive(kDeadProcess));

    const std::vector<std::string> removed = {tempOf("vantor95.exe", kDeadProcess, 0),
                                              tempOf("vantor95.exe", kDeadProcess, 17),
                                              tempOf("vantor95.exe", self, 2)};
    const std::vector<std::string> kept = {
        tempOf("vantor95.exe", other, 1),       // its copy may be running now
        tempOf("default.dat", kDeadProcess, 0), // beside another file
        "vantor95.exe.tmp-",                    // not a name we give
        "vantor95.exe.tmp-x-1",                 //
        "vantor95.exe.tmp-12",                  //
        "vantor95.exe.tmp-12-",                 //
        "vantor95.exe.tmp-12-3.bak",            //
        "vantor95.exe",                         //
    };
    for (const auto& name : removed)
        ASSERT_TRUE(writeFile(dir / name, makeContent(10, 1)));
    for (const auto& name : kept)
        ASSERT_TRUE(writeFile(dir / name, makeContent(10, 1)));
    fs::create_directory(dir / tempOf("vantor95.exe", kDeadProcess, 9)); // a folder stays

    qm::removeStaleTemporaries(apiPath(dir / "vantor95.exe"));
    for (const auto& name : removed)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::is_directory(dir / tempOf("vantor95.exe", kDeadProcess, 9)));
}

// A run killed during a backup or restore left its temporary files: the next start-up
// check removes them, beside the game file and beside the backup.
TEST(StaleTemporaries, startUpCheckSweepsBothFiles) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir / "vantor95.exe", makeContent(5000, 2)));
    ASSERT_TRUE(writeFile(dir / tempOf("vantor95.exe", kDeadProcess, 0), makeContent(4000, 3)));
    ASSERT_TRUE(writeFile(dir / tempOf("default.dat", kDeadProcess, 1), makeContent(3000, 4)));

    qm::GameFile game(apiPath(dir / "vantor95.exe"));
    EXPECT_EQ(qm::openGameAndBackup(game, apiPath(dir / "default.dat")), qm::OpenOutcome::Opened);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"default.dat", "vantor95.exe"}));
    EXPECT_EQ(readFile(dir / "default.dat"), makeContent(5000, 2));
}

// A run killed between moving the old file aside and giving its name to the new one (on
// Windows, which renames over no open file) left the game file under the aside name only,
// beside its unfinished successor: the old file takes its name back, never the new one.
TEST(StaleTemporaries, aFileMovedAsideTakesItsNameBackWhileItIsFree) {
    TempDir dir;
    const std::string aside = "vantor95.exe.old-" + std::to_string(kDeadProcess) + "-3";
    ASSERT_TRUE(writeFile(dir / aside, makeContent(5000, 5)));
    ASSERT_TRUE(writeFile(dir / tempOf("vantor95.exe", kDeadProcess, 4), makeContent(5000, 6)));

    qm::removeStaleTemporaries(apiPath(dir / "vantor95.exe"));
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"vantor95.exe"});
    EXPECT_EQ(readFile(dir / "vantor95.exe"), makeContent(5000, 5));

    // Where the new file did take the name, the old one is only a leftover; that of a
    // running rewrite is its own.
    const LiveProcess live;
    const std::string running = "vantor95.exe.old-" + std::to_string(live.pid()) + "-1";
    ASSERT_TRUE(writeFile(dir / aside, makeContent(5000, 7)));
    ASSERT_TRUE(writeFile(dir / running, makeContent(5000, 8)));
    qm::removeStaleTemporaries(apiPath(dir / "vantor95.exe"));
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"vantor95.exe", running}));
    EXPECT_EQ(readFile(dir / "vantor95.exe"), makeContent(5000, 5));

    // The start-up check puts it back before it looks for the game file.
    fs::remove(dir / running);
    fs::rename(dir / "vantor95.exe", dir / aside);
    qm::GameFile game(apiPath(dir / "vantor95.exe"));
    EXPECT_EQ(qm::openGameAndBackup(game, apiPath(dir / "default.dat")), qm::OpenOutcome::Opened);
    EXPECT_EQ(readFile(dir / "vantor95.exe"), makeContent(5000, 5));
}
