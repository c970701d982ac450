// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A failed write or rename, and the editor's lock: the game file stays as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "gamefile/file_error.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_file.h"
#include "gamefile/platform.h"
#include "gamefile/utf8_path.h"
#include "row_name.h"

using qm::os::Step;

namespace {

// Collects the temporary files still lying in the folder itself, not in folders below it. The
// names are returned instead of a count so that a failure shows what was left; their order is
// unspecified, which does not matter as long as callers compare with an empty list.
std::vector<std::string> leftovers(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            names.push_back(entry.path().filename().string());
    return names;
}

// The number an opening gets while another program holds the file against writing: a
// sharing violation on Windows, a program running from the file on Linux.
#ifdef _WIN32
constexpr int kHeldAgainstWriting = 32;
#else
constexpr int kHeldAgainstWriting = ETXTBSY;
#endif

// The OS's words for an error number the file layer has none of its own for, as the
// program shows them.
std::string osWords(int osCode) {
    // The words come from the system at run time because they differ between platforms. Only the
    // frame around them is fixed, as in "... (error 5)".
    return qm::osErrorWords(osCode) + " (error " + std::to_string(osCode) + ")";
}

// One step of the rewrite that is made to fail, and what the program must then say. The code is
// either one of the file layer's own, such as kDiskFull, or a system error number wrapped by
// unmappedOsError, whose message then ends in osWords.
struct Fault {
    std::string name;
    Step step;
    int code;
    std::string message; // after "vantor95.exe: ", or after the game's folder
    // True where the failure concerns the folder and not the file in it, as when the temporary
    // copy cannot be created. The message then starts with the folder's path in place of
    // "vantor95.exe".
    bool namesFolder = false;
};

class FailedWriteTest : public GameDirTest, public ::testing::WithParamInterface<Fault> {
protected:
    void TearDown() override {
        // An ASSERT that fails leaves the test body early and could skip its own clearFaults.
        // Clearing before the base class's TearDown means that its work meets no injected failure
        // either.
        qm::os::clearFaults();
        GameDirTest::TearDown();
    }
};

TEST_P(FailedWriteTest, importAndResetLeaveTheGameFileAsItWas) {
    const auto original = gameBytes();
    // With a backup already there, the import has none to make first, so the fault meets the
    // rewrite of the game file. The content comes from makeContent and not from the game file,
    // which gives the reset differences to write.
    ASSERT_TRUE(writeFile(backupPath(), qmtest::makeContent(original.size(), 7)));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\nCost = -300\n");

    for (const auto& args : {std::vector<std::string>{"import", "mod.ini"},
                             std::vector<std::string>{"reset", "Vehicles: APC"}}) {
        // Set again for each command and cleared right after it, so that the second command meets
        // the fault as well and the checks below read the files without it.
        injectRewriteFault(GetParam().step, GetParam().code);
        const RunResult result = run(args);
        qm::os::clearFaults();
        EXPECT_EQ(result.status, 3) << args[0];
        // The folder is expected by its canonical path, with symbolic links resolved, since dir()
        // itself may lead through one.
        const std::string who = GetParam().namesFolder
                                    ? qm::utf8Of(std::filesystem::canonical(dir()))
                                    : std::string("vantor95.exe");
        EXPECT_EQ(result.err, "quartermaster-cli: " + who + ": " + GetParam().message + "\n");
        EXPECT_EQ(gameBytes(), original) << args[0];
        // A step that fails after the temporary copy was created must also remove that copy.
        EXPECT_EQ(leftovers(dir()), std::vector<std::string>{}) << args[0];
    }
    // Without the fault the same import goes through.
    ASSERT_EQ(run({"import", "mod.ini"}).status, 0);
    // 685268 is the offset of the APC's Speed, and 201 is the value in mod.ini. This shows that
    // the failures above came from the fault and not from a bad mod file or setup.
    EXPECT_EQ(gameBytes()[685268], 201);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryStep, FailedWriteTest, ::testing::Values(
    Fault{"CreateTemporary", Step::CreateExclusive, qm::kFileAccessDenied, "cannot write in the game's folder: File access denied.", true},
    Fault{"WriteTemporary", Step::Write, qm::kDiskFull, "cannot write the new copy: Disk full."},
    Fault{"TooLarge", Step::Write, qm::unmappedOsError(EFBIG), "cannot write the new copy: " + osWords(EFBIG) + "."},
    Fault{"Flush", Step::FlushToDisk, qm::kDiskFull, "cannot flush the new copy to disk: Disk full."},
    Fault{"Permissions", Step::CopyPermissions, qm::kFileAccessDenied, "cannot give the new copy its permissions: File access denied."},
    Fault{"Rename", Step::RenameReplace, qm::kFileAccessDenied, "cannot put the new copy in its place: File access denied."},
    Fault{"RenameAcrossDevices", Step::RenameReplace, qm::unmappedOsError(EXDEV), "cannot put the new copy in its place: " + osWords(EXDEV) + "."},
    Fault{"HeldByTheGame", Step::OpenExisting, qm::unmappedOsError(kHeldAgainstWriting), "cannot open it to change it: " + osWords(kHeldAgainstWriting) + ". vantor95.exe is in use by another program; if the game is running, close it and try again."},
    Fault{"Lock", Step::Lock, qm::unmappedOsError(5), "cannot lock it: " + osWords(5) + "."},
    Fault{"LockCheck", Step::NamesOpenFile, qm::unmappedOsError(5), "cannot check that the name still holds the locked file: " + osWords(5) + "."},
    Fault{"CountNames", Step::LinkCount, qm::unmappedOsError(5), "cannot count its names (hard links): " + osWords(5) + "."},
    Fault{"CompareOwners", Step::SameOwner, qm::unmappedOsError(5), "cannot compare the new copy's owner with its own: " + osWords(5) + "."}),
    qmtest::RowName());
// clang-format on

TEST_F(FailedWriteTest, aFailedFirstBackupStopsTheImportBeforeAnyChange) {
    // This and the next tests use the fixture through TEST_F, so they have no parameter and must
    // not call GetParam. No backup is written here, which makes the import start by copying the
    // game file to default.dat.
    const auto original = gameBytes();
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    // The backup is the first copy, which the kernel makes.
    qm::os::injectFault(Step::CopyRange, qm::kDiskFull);
    const RunResult result = run({"import", "mod.ini"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err,
              "quartermaster-cli: default.dat: cannot write the new copy: Disk full.\n");
    EXPECT_EQ(gameBytes(), original);
    // A default.dat left half written would be taken for the backup by later commands, so a failed
    // copy must leave nothing under that name.
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
    EXPECT_EQ(leftovers(dir()), std::vector<std::string>{});
}

// The history's entry is flushed while the new copy is written: when its flush cannot
// start, or fails on its way, the history is named and the game file is not changed.
TEST_F(FailedWriteTest, anEntryThatCannotBeFlushedStopsTheImportBeforeAnyChange) {
    const auto original = gameBytes();
    ASSERT_TRUE(writeFile(backupPath(), original));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    writeText("quartermaster-history.txt", "");
    for (const Step step : {Step::FlushToDisk, Step::FlushInBackground}) {
        // The FlushToDisk fault is set with injectFault here and hits the history's entry. The
        // "Flush" row above sets the same step and code through injectRewriteFault, and there the
        // message is about the new copy of the game file.
        qm::os::injectFault(step, qm::kDiskFull);
        const RunResult result = run({"import", "mod.ini"});
        qm::os::clearFaults();
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.err, "quartermaster-cli: quartermaster-history.txt: cannot record the "
                              "write in it: Disk full; nothing was changed.\n");
        EXPECT_EQ(gameBytes(), original);
        EXPECT_EQ(leftovers(dir()), std::vector<std::string>{});
    }
}

TEST_F(FailedWriteTest, aFolderThatWouldNotFlushSaysTheChangeIsInPlace) {
    ASSERT_TRUE(writeFile(backupPath(), gameBytes()));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    // The folder is flushed after the rename, when the new file already has the game file's name.
    // The command therefore ends with status 3 although the change was made, and the message has
    // to say so, or a user would take the import for undone.
    injectRewriteFault(Step::FlushDirectory, qm::unmappedOsError(5));
    const RunResult result = run({"import", "mod.ini"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: The change is in place, but the folder "
                          "could not be flushed to disk: " +
                              osWords(5) + ".\n");
    // Unlike the other failures, this one leaves the new value in the game file.
    EXPECT_EQ(gameBytes()[685268], 201);
}

class EditorLockTest : public GameDirTest {};

TEST_F(EditorLockTest, importAndResetRefuseWhileTheEditorHasTheGameFileOpen) {
    const auto original = gameBytes();
    ASSERT_TRUE(writeFile(backupPath(), qmtest::makeContent(original.size(), 3)));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    {
        // This object stands in for the editor: it has the game file open until the block ends,
        // and both commands must be refused for that long.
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
    // The editor object was destroyed at the end of the block, so the import that was just refused
    // now goes through with nothing else changed.
    EXPECT_EQ(run({"import", "mod.ini"}).status, 0);
    EXPECT_EQ(gameBytes()[685268], 201);
}

TEST_F(EditorLockTest, anotherImportIsNotTakenForTheEditor) {
    const auto original = gameBytes();
    ASSERT_TRUE(writeFile(backupPath(), original));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 201\n");
    // The editor's import and another quartermaster-cli take the same lock: either is
    // "another import".
    const qm::ExclusiveUse otherImport(gamePath().string());
    // otherImport is a named object and so keeps the lock until the test ends; a temporary would
    // give it up before the first command ran. Both commands must report another import here, not
    // the editor.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", "mod.ini"},
          std::vector<std::string>{"reset", "Vehicles: APC"}}) {
        const RunResult result = run(args);
        EXPECT_EQ(result.status, 3);
        EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: Another import is changing the "
                              "game file. Try again when it is done; nothing was changed.\n");
    }
    // One check after the loop is enough, because neither command may write.
    EXPECT_EQ(gameBytes(), original);
}

} // namespace
