// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Imports that overlap: each one either lands whole or fails and says so; none is
// silently undone by another.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "cli/commands.h"
#include "cli/run.h"
#include "cli_fixture.h"
#include "gamefile/game_file.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/platform.h"
#include "row_name.h"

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

// A moment of the editor's rewrite of the file it holds: the `nth` call of `step`.
struct Moment {
    const char* name;
    Step step;
    int nth;
    bool inPlace; // the game file has a second name, so the editor writes into it
};

using qmtest::PrintTo;

class ImportDuringEditorRewrite : public ConcurrentImportTest,
                                  public testing::WithParamInterface<Moment> {};

// The editor keeps its lock through its own rewrite, so an import started at any moment of
// it is refused, or (were the editor to let go) lands whole; neither change is ever lost.
TEST_P(ImportDuringEditorRewrite, IsRefusedOrWinsWholeAndNothingIsLost) {
    const Moment& moment = GetParam();
    if (moment.inPlace)
        fs::create_hard_link(gamePath(), dir() / "second.exe");
    const auto& [a, b, c] = kImporters;
    static_cast<void>(c);
    writeMod(a, 11);
    const auto before = gameBytes();
    qm::GameFile editor(gamePath().string());
    editor.open();

    RunResult imported;
    bool ran = false;
    qm::os::injectAction(
        moment.step,
        [&] {
            ran = true;
            imported = nestedImport(a);
        },
        moment.nth);
    const qm::RewriteOutcome outcome = qm::rewriteGameFile(
        editor, backupPath().string(), [&](const std::vector<std::uint8_t>& current) {
            auto changed = current;
            changed[b.offset] = 22;
            return std::optional(changed);
        });
    qm::os::clearFaults();
    ASSERT_TRUE(ran) << "the import never started";

    EXPECT_EQ(outcome.result, qm::RewriteResult::Written);
    EXPECT_EQ(outcome.inPlace, moment.inPlace);
    const auto after = gameBytes();
    EXPECT_EQ(after[b.offset], 22) << "the editor's change is lost";
    if (imported.status == 0) {
        EXPECT_EQ(after[a.offset], 11) << "the import exited 0 but its change is gone";
    } else {
        EXPECT_EQ(imported.status, 3) << imported.err;
        EXPECT_EQ(after[a.offset], before[a.offset]) << imported.err;
        EXPECT_NE(imported.err.find("nothing was changed"), std::string::npos) << imported.err;
    }
    EXPECT_EQ(differingOffsets(before, after).size(), 1U + (imported.status == 0 ? 1U : 0U));
    // The editor still holds the file under the name.
    EXPECT_TRUE(editor.isLocked());
    EXPECT_NE(run({"import", "a.ini"}).status, 0);
    editor.close();
    EXPECT_EQ(run({"import", "a.ini"}).status, 0);
}

// The editor's calls in their order: its file checked against the name, the writer's lock,
// the check again, the exclusive lock, the read; then the new file made, written, flushed,
// given its permissions and owner, locked as the editor holds it, renamed, the old one let
// go, the folder flushed; or in place, the bytes written and flushed, the shared lock taken
// back and the writer's let go.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Moments, ImportDuringEditorRewrite, testing::Values(
    Moment{"check the file", Step::NamesOpenFile, 1, false},
    Moment{"writer lock", Step::Lock, 1, false},
    Moment{"check the name", Step::NamesOpenFile, 2, false},
    Moment{"exclusive lock", Step::Lock, 2, false},
    Moment{"read", Step::Read, 1, false},
    Moment{"count names", Step::LinkCount, 1, false},
    Moment{"temporary file", Step::CreateExclusive, 1, false},
    Moment{"write", Step::Write, 1, false},
    Moment{"flush", Step::FlushToDisk, 1, false},
    Moment{"permissions", Step::CopyPermissions, 1, false},
    Moment{"owner", Step::SameOwner, 1, false},
    Moment{"lock the new file", Step::Lock, 3, false},
    Moment{"rename", Step::RenameReplace, 1, false},
    Moment{"let go of the old file", Step::Close, 1, false},
    Moment{"folder flush", Step::FlushDirectory, 1, false},
    Moment{"in place write", Step::Write, 1, true},
    Moment{"in place flush", Step::FlushToDisk, 1, true},
    Moment{"shared lock taken back", Step::Lock, 3, true},
    Moment{"writer lock let go", Step::Unlock, 1, true}),
    qmtest::RowName());
// clang-format on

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
