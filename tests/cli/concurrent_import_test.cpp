// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Imports that overlap: each one either lands whole or fails and says so; none is
// silently undone by another.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "cli/commands.h"
#include "cli/run.h"
#include "cli_fixture.h"
#include "gamefile/platform.h"

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using qm::os::Step;
namespace fs = std::filesystem;

namespace {

// A one-byte field per importer, and the value each one writes.
struct Importer {
    const char* name;
    const char* section;
    const char* field;
    std::size_t offset;
};
constexpr Importer kImporters[] = {
    {"a", "Vehicles: APC", "Speed", 685268},
    {"b", "Infantry: Minigunner", "Cost", 256149},
    {"c", "Buildings: Concrete Wall", "Hit Points", 48030},
};

class ConcurrentImportTest : public GameDirTest {
protected:
    void SetUp() override {
        GameDirTest::SetUp();
        // The backup exists, so that every import's only new file is its rewrite.
        ASSERT_TRUE(writeFile(backupPath(), gameBytes()));
    }
    void TearDown() override {
        qm::os::clearFaults();
        GameDirTest::TearDown();
    }

    // Writes "<name>.ini" setting the importer's field to `value`.
    void writeMod(const Importer& importer, int value) {
        writeText(std::string(importer.name) + ".ini", "[" + std::string(importer.section) + "]\n" +
                                                           importer.field + " = " +
                                                           std::to_string(value) + "\n");
    }

    // Runs an import from inside another one's file call; the outer run goes on in the
    // game folder afterwards.
    RunResult nestedImport(const Importer& importer) {
        const RunResult result = run({"import", std::string(importer.name) + ".ini"});
        fs::current_path(dir());
        return result;
    }
};

// B opens the file; A replaces it before B's lock; C then locks A's file and replaces
// it while B is still writing its copy. Without a check after the lock, B held the lock
// on a file no name reached any more, and its rename undid C's change while all three
// exited 0.
TEST_F(ConcurrentImportTest, ThreeInterleavedImportsLoseNoChange) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows refuses to rename over a file that a program has open, so A "
                    "cannot replace the file B has opened";
#endif
    const auto& [a, b, c] = kImporters;
    writeMod(a, 11);
    writeMod(b, 22);
    writeMod(c, 33);
    RunResult first;
    RunResult third;
    qm::os::injectAction(Step::Lock, [&] {
        first = nestedImport(a);
        // The next file B creates is its copy of the game file.
        qm::os::injectAction(Step::CreateExclusive, [&] { third = nestedImport(c); });
    });
    const RunResult second = run({"import", "b.ini"});

    const auto bytes = gameBytes();
    for (const auto& [importer, result, value] :
         {std::tuple{a, first, 11}, std::tuple{b, second, 22}, std::tuple{c, third, 33}}) {
        if (result.status == 0) {
            EXPECT_EQ(bytes[importer.offset], value) << importer.name << " exited 0";
        } else {
            EXPECT_EQ(result.status, 3) << importer.name;
            EXPECT_NE(bytes[importer.offset], value) << importer.name << " failed: " << result.err;
            EXPECT_NE(result.err.find("nothing was changed"), std::string::npos) << result.err;
        }
    }
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(second.status, 0) << second.err;
}

#ifndef _WIN32

// Real processes started together, with waits that set up the interleaving: B opens
// the file with A, but asks for its lock only after A replaced it, and takes its time
// before its rename; C opens the file only after A's rename and hurries.
struct Waits {
    int beforeOpen;
    int beforeLock;
    int beforeRename;
};
constexpr Waits kWaits[] = {{0, 0, 0}, {0, 40, 80}, {50, 0, 0}};

void waitBefore(Step step, int milliseconds) {
    if (milliseconds > 0)
        qm::os::injectAction(step, [milliseconds] {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        });
}

TEST_F(ConcurrentImportTest, SeparateProcessesLoseNoChange) {
    for (int round = 1; round <= 3; ++round) {
        const auto before = gameBytes();
        std::vector<pid_t> children;
        for (std::size_t i = 0; i < std::size(kImporters); ++i) {
            const Importer& importer = kImporters[i];
            writeMod(importer, 40 + 10 * round + static_cast<int>(i));
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The lock's opening is the first opening for writing.
                waitBefore(Step::OpenExisting, kWaits[i].beforeOpen);
                waitBefore(Step::Lock, kWaits[i].beforeLock);
                waitBefore(Step::RenameReplace, kWaits[i].beforeRename);
                const RunResult result = run({"import", std::string(importer.name) + ".ini"});
                std::ofstream(dir() / (std::string(importer.name) + ".err")) << result.err;
                ::_exit(result.status);
            }
            children.push_back(child);
        }
        const auto statuses = [&] {
            std::vector<int> codes;
            for (const pid_t child : children) {
                int status = -1;
                ::waitpid(child, &status, 0);
                codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            }
            return codes;
        }();
        const auto after = gameBytes();
        int landed = 0;
        for (std::size_t i = 0; i < std::size(kImporters); ++i) {
            const Importer& importer = kImporters[i];
            const std::string err = readText(std::string(importer.name) + ".err");
            const int value = 40 + 10 * round + static_cast<int>(i);
            if (statuses[i] == 0) {
                ++landed;
                EXPECT_EQ(after[importer.offset], value)
                    << "round " << round << ": " << importer.name << " exited 0 but its change "
                    << "is gone";
            } else {
                EXPECT_EQ(statuses[i], 3) << err;
                EXPECT_EQ(after[importer.offset], before[importer.offset]) << err;
                EXPECT_NE(err.find("nothing was changed"), std::string::npos) << err;
            }
        }
        EXPECT_GE(landed, 1) << "round " << round;
    }
}

#endif

} // namespace
