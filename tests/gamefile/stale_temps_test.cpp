// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "gamefile/file_error.h"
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

// How the file's path is given: the editor names it bare, in the current folder.
enum class PathForm { BareName, InSubfolder, Absolute, NonAsciiFolder };

class StaleTemporariesBeside : public testing::TestWithParam<PathForm> {
protected:
    void SetUp() override {
        fs::current_path(top_.path());
        switch (GetParam()) {
        case PathForm::BareName:
            folder_ = top_.path();
            beside_ = "vantor95.exe";
            break;
        case PathForm::InSubfolder:
            folder_ = top_ / "game";
            beside_ = "game/vantor95.exe";
            break;
        case PathForm::Absolute:
            folder_ = top_.path();
            beside_ = apiPath(top_ / "vantor95.exe");
            break;
        case PathForm::NonAsciiFolder:
            folder_ = top_ / fs::path(u8"Spiele \u00e9t\u00e9 \u6e38\u620f");
            beside_ = apiPath(folder_ / "vantor95.exe");
            break;
        }
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::current_path(previous_); }

    TempDir top_;
    fs::path previous_ = fs::current_path();
    fs::path folder_;
    std::string beside_;
};

TEST_P(StaleTemporariesBeside, onlyThoseOfProcessesGoneAreRemoved) {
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
        ASSERT_TRUE(writeFile(folder_ / name, makeContent(10, 1)));
    for (const auto& name : kept)
        ASSERT_TRUE(writeFile(folder_ / name, makeContent(10, 1)));
    fs::create_directory(folder_ / tempOf("vantor95.exe", kDeadProcess, 9)); // a folder stays

    qm::removeStaleTemporaries(beside_);
    for (const auto& name : removed)
        EXPECT_FALSE(fs::exists(folder_ / name)) << name;
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(folder_ / name)) << name;
    EXPECT_TRUE(fs::is_directory(folder_ / tempOf("vantor95.exe", kDeadProcess, 9)));
}

// The file moved aside takes its name back wherever the name is given from.
TEST_P(StaleTemporariesBeside, aFileMovedAsideTakesItsNameBack) {
    const std::string aside = "vantor95.exe.old-" + std::to_string(kDeadProcess) + "-3";
    ASSERT_TRUE(writeFile(folder_ / aside, makeContent(5000, 5)));
    qm::removeStaleTemporaries(beside_);
    EXPECT_EQ(entriesOf(folder_), std::vector<std::string>{"vantor95.exe"});
    EXPECT_EQ(readFile(folder_ / "vantor95.exe"), makeContent(5000, 5));
}

std::string pathFormName(const testing::TestParamInfo<PathForm>& param) {
    switch (param.param) {
    case PathForm::BareName:
        return "BareName";
    case PathForm::InSubfolder:
        return "InSubfolder";
    case PathForm::Absolute:
        return "Absolute";
    case PathForm::NonAsciiFolder:
        return "NonAsciiFolder";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Paths, StaleTemporariesBeside,
                         testing::Values(PathForm::BareName, PathForm::InSubfolder,
                                         PathForm::Absolute, PathForm::NonAsciiFolder),
                         pathFormName);

// Where a path's folder part ends, so that the part followed by a name is a path.
TEST(StaleTemporaries, folderPartEndsAtTheLastSeparator) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"vantor95.exe", 0},         {"game/vantor95.exe", 5},
        {"/vantor95.exe", 1},        {"/a/b/vantor95.exe", 5},
#ifdef _WIN32
        {"C:\\vantor95.exe", 3},     {"C:vantor95.exe", 2},
        {"a\\b/c\\vantor95.exe", 6}, {"\\\\?\\C:\\Games\\vantor95.exe", 13},
#endif
    };
    for (const auto& [path, length] : cases)
        EXPECT_EQ(qm::os::folderPartLength(path), length) << path;
}

// A folder that cannot be listed leaves everything as it is, and the start-up check
// still opens the game.
TEST(StaleTemporaries, anUnlistableFolderIsLeftAlone) {
    TempDir dir;
    ASSERT_TRUE(writeFile(dir / "vantor95.exe", makeContent(5000, 2)));
    const std::string stale = tempOf("vantor95.exe", kDeadProcess, 0);
    ASSERT_TRUE(writeFile(dir / stale, makeContent(4000, 3)));
    qm::os::injectFault(qm::os::Step::ListFolder, qm::kFileAccessDenied, 1);
    qm::removeStaleTemporaries(apiPath(dir / "vantor95.exe"));
    qm::os::clearFaults();
    EXPECT_TRUE(fs::exists(dir / stale));

    // Beside the backup, then beside the game file.
    qm::os::injectFault(qm::os::Step::ListFolder, qm::kFileAccessDenied, 1);
    qm::os::injectFault(qm::os::Step::ListFolder, qm::kFileAccessDenied, 2);
    qm::GameFile game(apiPath(dir / "vantor95.exe"));
    EXPECT_EQ(qm::openGameAndBackup(game, apiPath(dir / "default.dat")), qm::OpenOutcome::Opened);
    qm::os::clearFaults();
    EXPECT_TRUE(fs::exists(dir / stale));
}

#ifndef _WIN32
// A symbolic link at the name, even one that leads nowhere, has it: the file moved aside
// stays aside.
TEST(StaleTemporaries, aLinkAtTheNameKeepsTheFileAside) {
    TempDir dir;
    const std::string aside = "vantor95.exe.old-" + std::to_string(kDeadProcess) + "-3";
    ASSERT_TRUE(writeFile(dir / aside, makeContent(5000, 5)));
    fs::create_symlink("nowhere", dir / "vantor95.exe");
    qm::removeStaleTemporaries(apiPath(dir / "vantor95.exe"));
    EXPECT_TRUE(fs::exists(dir / aside));
    EXPECT_TRUE(fs::is_symlink(dir / "vantor95.exe"));
}
#endif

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
