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
