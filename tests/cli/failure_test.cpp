// A failed write or rename, and the editor's lock: the game file stays as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_fixture.h"
#include "gamefile/file_error.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_file.h"
#include "gamefile/platform.h"
#include "row_name.h"

using qm::os::Step;

namespace {

std::vector<std::string> leftovers(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

struct Fault {
    const char* name;
    Step step;
    int code;
    const char* message;
};

class FailedWriteTest : public GameDirTest, public ::testing::WithParamInterface<Fault> {
protected:
    void TearDown() override {
        qm::os::clearFaults();
        GameDirTest::TearDown();
    }
};

TEST_P(FailedWriteTest, importAndResetLeaveTheGameFileAsItWas) {
    const auto original = gameBytes();
    ASSERT_TRUE(writeFile(backupPath(), qmtest::makeContent(original.size(), 7)));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\nCost = -300\n");

    for (const auto& args : {std::vector<std::string>{"import", "mod.ini"},
                             std::vector<std::string>{"reset", "Vehicles: APC"}}) {
        qm::os::injectFault(GetParam().step, GetParam().code);
        const RunResult result = run(args);
        qm::os::clearFaults();
        EXPECT_EQ(result.status, 3) << args[0];
        EXPECT_EQ(result.err,
                  std::string("quartermaster-cli: vantor95.exe: ") + GetParam().message + "\n");
        EXPECT_EQ(gameBytes(), original) << args[0];
        EXPECT_EQ(leftovers(dir()), std::vector<std::string>{}) << args[0];
    }
    // Without the fault the same import goes through.
    ASSERT_EQ(run({"import", "mod.ini"}).status, 0);
    EXPECT_EQ(gameBytes()[685268], 201);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryStep, FailedWriteTest, ::testing::Values(
    Fault{"CreateTemporary", Step::CreateExclusive, qm::kFileAccessDenied, "File access denied."},
    Fault{"WriteTemporary", Step::Write, qm::kDiskFull, "Disk full."},
    Fault{"Flush", Step::FlushToDisk, qm::kDiskFull, "Disk full."},
    Fault{"Permissions", Step::CopyPermissions, qm::kFileAccessDenied, "File access denied."},
    Fault{"Rename", Step::RenameReplace, qm::kFileAccessDenied, "File access denied."},
    Fault{"LockCheck", Step::NamesOpenFile, qm::unmappedOsError(5), "I/O error 5."},
    Fault{"CountNames", Step::LinkCount, qm::unmappedOsError(5), "I/O error 5."},
    Fault{"CompareOwners", Step::SameOwner, qm::unmappedOsError(5), "I/O error 5."}),
    qmtest::RowName());
// clang-format on

TEST_F(FailedWriteTest, aFailedFirstBackupStopsTheImportBeforeAnyChange) {
    const auto original = gameBytes();
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    // The backup is the first copy, which the kernel makes.
    qm::os::injectFault(Step::CopyRange, qm::kDiskFull);
    const RunResult result = run({"import", "mod.ini"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: default.dat: Disk full.\n");
    EXPECT_EQ(gameBytes(), original);
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
    EXPECT_EQ(leftovers(dir()), std::vector<std::string>{});
}

TEST_F(FailedWriteTest, aFolderThatWouldNotFlushSaysTheChangeIsInPlace) {
    ASSERT_TRUE(writeFile(backupPath(), gameBytes()));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    qm::os::injectFault(Step::FlushDirectory, qm::unmappedOsError(5));
    const RunResult result = run({"import", "mod.ini"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: The change is in place, but the folder "
                          "could not be flushed to disk: I/O error 5.\n");
    EXPECT_EQ(gameBytes()[685268], 201);
}

class EditorLockTest : public GameDirTest {};

TEST_F(EditorLockTest, importAndResetRefuseWhileTheEditorHasTheGameFileOpen) {
    const auto original = gameBytes();
    ASSERT_TRUE(writeFile(backupPath(), qmtest::makeContent(original.size(), 3)));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    {
        qm::GameFile editor(gamePath().string());
        editor.open();
        for (const auto& args : {std::vector<std::string>{"import", "mod.ini"},
                                 std::vector<std::string>{"reset", "Vehicles: APC"}}) {
            const RunResult result = run(args);
            EXPECT_EQ(result.status, 3) << args[0];
            EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: The game file is open in the "
                                  "editor. Close it there first; nothing was changed.\n");
            EXPECT_EQ(gameBytes(), original) << args[0];
        }
        // Reading is no change: export, diff and a dry run still work.
        EXPECT_EQ(run({"export"}).status, 0);
        EXPECT_EQ(run({"diff"}).status, 0);
        EXPECT_EQ(run({"import", "mod.ini", "--dry-run"}).status, 0);
    }
    EXPECT_EQ(run({"import", "mod.ini"}).status, 0);
    EXPECT_EQ(gameBytes()[685268], 201);
}

TEST_F(EditorLockTest, anotherImportIsNotTakenForTheEditor) {
    const auto original = gameBytes();
    ASSERT_TRUE(writeFile(backupPath(), original));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    const qm::ExclusiveUse otherImport(gamePath().string());
    const RunResult result = run({"import", "mod.ini"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: Another quartermaster-cli is changing "
                          "the game file. Try again when it is done; nothing was changed.\n");
    EXPECT_EQ(gameBytes(), original);
}

} // namespace
