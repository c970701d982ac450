// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one rewrite of the game file that every writer uses: under each injected fault the
// game file is wholly old or wholly new, the backup is made only for a change and never
// touched once it exists, and the outcome says what happened.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "file_bytes.h"
#include "gamefile/file_error.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_file.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/platform.h"
#include "row_name.h"
#include "temp_dir.h"

using qm::os::Step;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

constexpr int kEio = qm::unmappedOsError(5);

std::string stepName(qm::FileStep step) {
    switch (step) {
    case qm::FileStep::Open:
        return "Open";
    case qm::FileStep::Lock:
        return "Lock";
    case qm::FileStep::CheckLock:
        return "CheckLock";
    case qm::FileStep::FollowLink:
        return "FollowLink";
    case qm::FileStep::CountNames:
        return "CountNames";
    case qm::FileStep::ReadOriginal:
        return "ReadOriginal";
    case qm::FileStep::MakeCopy:
        return "MakeCopy";
    case qm::FileStep::WriteCopy:
        return "WriteCopy";
    case qm::FileStep::FlushCopy:
        return "FlushCopy";
    case qm::FileStep::CopyPermissions:
        return "CopyPermissions";
    case qm::FileStep::CompareOwners:
        return "CompareOwners";
    case qm::FileStep::CloseCopy:
        return "CloseCopy";
    case qm::FileStep::PutInPlace:
        return "PutInPlace";
    case qm::FileStep::WriteInPlace:
        return "WriteInPlace";
    case qm::FileStep::FlushInPlace:
        return "FlushInPlace";
    }
    return "?";
}

// What a rewrite did, in a few words: "Written", "Written in place",
// "WrittenNotFlushed <code>", "Unchanged", or what it threw: "FileStepError at <step>",
// "FileError <code>", "BackupNotMade at <step>", "FileInUse", "FileInUse by a rewrite".
std::string outcomeText(const qm::RewriteOutcome& outcome) {
    switch (outcome.result) {
    case qm::RewriteResult::Unchanged:
        return "Unchanged";
    case qm::RewriteResult::Written:
        return outcome.inPlace ? "Written in place" : "Written";
    case qm::RewriteResult::WrittenNotFlushed:
        return "WrittenNotFlushed " + std::to_string(outcome.flushError);
    }
    return "?";
}

template <typename Rewrite> std::string whatHappened(Rewrite&& rewrite) {
    try {
        return outcomeText(rewrite());
    } catch (const qm::BackupNotMade& error) {
        try {
            std::rethrow_if_nested(error);
        } catch (const qm::FileStepError& step) {
            return "BackupNotMade at " + stepName(step.step());
        } catch (const qm::FileError& inner) {
            return "BackupNotMade " + std::to_string(inner.code());
        }
        return "BackupNotMade without its cause";
    } catch (const qm::FileStepError& error) {
        return "FileStepError at " + stepName(error.step());
    } catch (const qm::FileError& error) {
        return "FileError " + std::to_string(error.code());
    } catch (const qm::FileInUse& inUse) {
        return inUse.byRewrite() ? "FileInUse by a rewrite" : "FileInUse";
    } catch (const std::exception& error) {
        return std::string("threw: ") + error.what();
    }
}

// When a row's fault is armed: before the rewrite starts, or once the backup is in place
// (so that the backup's own calls of the same step do not take it).
enum class Armed { BeforeStart, AfterBackup };

struct FaultRow {
    std::string name;
    Step step;
    int code; // 0: no fault
    Armed armed;
    bool hardLink; // the game file has a second name, so it is changed in place
    std::string happened;
    bool changed; // the game file holds the new bytes afterwards
};

using FaultCase = std::tuple<FaultRow, bool>; // the row, and whether default.dat exists

class GameRewriteTest : public testing::Test {
protected:
    void SetUp() override {
        fresh_[100] = static_cast<std::uint8_t>(old_[100] + 1);
        fresh_[3000] = static_cast<std::uint8_t>(old_[3000] + 1);
        ASSERT_TRUE(writeFile(game_, old_));
    }
    void TearDown() override { qm::os::clearFaults(); }

    qm::RewriteOutcome rewrite(const qm::RewriteHooks& hooks = {}) {
        return qm::rewriteGameFile(
            apiPath(game_), apiPath(backup_),
            [this](const std::vector<std::uint8_t>& current) {
                seen_ = current;
                return std::optional(fresh_);
            },
            hooks);
    }

    TempDir dir_;
    fs::path game_ = dir_ / "vantor95.exe";
    fs::path backup_ = dir_ / "default.dat";
    Bytes old_ = makeContent(5000, 60);
    Bytes fresh_ = old_;
    // A backup unlike the game file, so that any write into it would show.
    Bytes earlierBackup_ = makeContent(5000, 61);
    Bytes seen_;
};

class RewriteFaultRows : public GameRewriteTest, public testing::WithParamInterface<FaultCase> {};

std::string caseName(const testing::TestParamInfo<FaultCase>& info) {
    return paramName(std::get<0>(info.param).name) +
           (std::get<1>(info.param) ? "_with_backup" : "_without_backup");
}

} // namespace

TEST_P(RewriteFaultRows, leavesTheFileWhollyOldOrWhollyNewAndSaysWhich) {
    const auto& [row, backupExists] = GetParam();
    if (backupExists) {
        ASSERT_TRUE(writeFile(backup_, earlierBackup_));
    }
    if (row.hardLink)
        fs::create_hard_link(game_, dir_ / "second.exe");

    const auto arm = [&] {
        if (row.code != 0)
            qm::os::injectFault(row.step, row.code);
    };
    if (row.armed == Armed::BeforeStart)
        arm();
    qm::RewriteHooks hooks;
    if (row.armed == Armed::AfterBackup)
        hooks.afterBackup = arm;
    const std::string happened = whatHappened([&] { return rewrite(hooks); });
    qm::os::clearFaults();

    EXPECT_EQ(happened, row.happened);
    const Bytes& expected = row.changed ? fresh_ : old_;
    EXPECT_EQ(readFile(game_), expected);
    std::vector<std::string> names{"default.dat", "vantor95.exe"};
    if (row.hardLink) {
        EXPECT_TRUE(fs::equivalent(game_, dir_ / "second.exe"));
        EXPECT_EQ(readFile(dir_ / "second.exe"), expected);
        names.insert(names.begin() + 1, "second.exe");
    }

    if (backupExists) {
        EXPECT_EQ(readFile(backup_), earlierBackup_) << "an existing backup is never touched";
    } else if (row.armed == Armed::AfterBackup) {
        // A change was to be written: the originals were kept first, whatever failed after.
        EXPECT_EQ(readFile(backup_), old_);
    } else {
        EXPECT_FALSE(fs::exists(backup_)) << "no backup without a change being written";
        names.erase(names.begin());
    }
    // No temporary file is left, and nothing else was made.
    EXPECT_EQ(entriesOf(dir_.path()), names);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Steps, RewriteFaultRows, testing::Combine(testing::Values(
    FaultRow{"no fault", Step::Read, 0, Armed::AfterBackup, false, "Written", true},
    FaultRow{"open", Step::OpenExisting, qm::kFileAccessDenied, Armed::BeforeStart, false,
             "FileStepError at Open", false},
    FaultRow{"lock", Step::Lock, kEio, Armed::BeforeStart, false, "FileStepError at Lock", false},
    FaultRow{"lock check", Step::NamesOpenFile, kEio, Armed::BeforeStart, false,
             "FileStepError at CheckLock", false},
    FaultRow{"read", Step::Read, kEio, Armed::BeforeStart, false, "FileError 5", false},
    FaultRow{"temporary file", Step::CreateExclusive, qm::kFileAccessDenied, Armed::AfterBackup,
             false, "FileStepError at MakeCopy", false},
    FaultRow{"write", Step::Write, qm::kDiskFull, Armed::AfterBackup, false,
             "FileStepError at WriteCopy", false},
    FaultRow{"flush", Step::FlushToDisk, kEio, Armed::AfterBackup, false,
             "FileStepError at FlushCopy", false},
    FaultRow{"copy permissions", Step::CopyPermissions, qm::kFileAccessDenied, Armed::AfterBackup,
             false, "FileStepError at CopyPermissions", false},
    FaultRow{"rename", Step::RenameReplace, qm::kFileAccessDenied, Armed::AfterBackup, false,
             "FileStepError at PutInPlace", false},
    FaultRow{"folder flush", Step::FlushDirectory, kEio, Armed::AfterBackup, false,
             "WrittenNotFlushed " + std::to_string(kEio), true},
    FaultRow{"in place", Step::Read, 0, Armed::AfterBackup, true, "Written in place", true},
    FaultRow{"in place seek", Step::Seek, kEio, Armed::AfterBackup, true,
             "FileStepError at WriteInPlace", false},
    FaultRow{"in place write", Step::Write, qm::kDiskFull, Armed::AfterBackup, true,
             "FileStepError at WriteInPlace", false},
    FaultRow{"in place flush", Step::FlushToDisk, kEio, Armed::AfterBackup, true,
             "FileStepError at FlushInPlace", true}),
    testing::Bool()), caseName);
// clang-format on

TEST_F(GameRewriteTest, nothingToChangeWritesNothingAndMakesNoBackup) {
    for (const bool same : {false, true}) {
        const std::string happened = whatHappened([&] {
            return qm::rewriteGameFile(apiPath(game_), apiPath(backup_),
                                       [&](const std::vector<std::uint8_t>& current)
                                           -> std::optional<std::vector<std::uint8_t>> {
                                           seen_ = current;
                                           if (same)
                                               return current;
                                           return std::nullopt;
                                       });
        });
        EXPECT_EQ(happened, "Unchanged");
        EXPECT_EQ(seen_, old_) << "compute is given the file's bytes";
        EXPECT_EQ(readFile(game_), old_);
        EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"vantor95.exe"});
    }
}

TEST_F(GameRewriteTest, aComputeThatThrowsStopsItWithNothingWritten) {
    const std::string happened = whatHappened([&] {
        return qm::rewriteGameFile(
            apiPath(game_), apiPath(backup_),
            [](const std::vector<std::uint8_t>&) -> std::optional<std::vector<std::uint8_t>> {
                throw std::runtime_error("no such unit");
            });
    });
    EXPECT_EQ(happened, "threw: no such unit");
    EXPECT_EQ(readFile(game_), old_);
    EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"vantor95.exe"});
}

TEST_F(GameRewriteTest, aBackupThatCannotBeMadeStopsItWithNothingWritten) {
    // The first file made is the backup's copy.
    qm::os::injectFault(Step::CreateExclusive, qm::kFileAccessDenied);
    EXPECT_EQ(whatHappened([&] { return rewrite(); }), "BackupNotMade at MakeCopy");
    EXPECT_EQ(readFile(game_), old_);
    EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"vantor95.exe"});

    // The error reads as the backup step's own: the editor shows what() alone.
    qm::os::injectFault(Step::CreateExclusive, qm::kFileAccessDenied);
    try {
        rewrite();
        ADD_FAILURE() << "no error";
    } catch (const qm::BackupNotMade& error) {
        EXPECT_EQ(error.code(), qm::kFileAccessDenied);
        EXPECT_EQ(std::string(error.what()), qm::fileErrorText(qm::kFileAccessDenied));
        EXPECT_EQ(error.backupPath(), apiPath(backup_));
    }
}

TEST_F(GameRewriteTest, theHooksRunInTheirOrderBeforeTheFileChanges) {
    // A new file renamed over it, or (with a second name) its own bytes written in place.
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "renamed");
        ASSERT_TRUE(writeFile(game_, old_));
        fs::remove(backup_);
        if (inPlace)
            fs::create_hard_link(game_, dir_ / "second.exe");
        std::vector<std::string> calls;
        const auto unchanged = [&](const char* name) {
            calls.push_back(readFile(game_) == old_ ? name : "late");
        };
        const qm::RewriteHooks hooks{
            .afterLock = [&] { calls.push_back(seen_.empty() ? "afterLock" : "too late"); },
            .afterBackup =
                [&] {
                    calls.push_back(fs::exists(backup_) && !seen_.empty() ? "afterBackup"
                                                                          : "too early");
                },
            .beforeRename = [&] { unchanged("beforeRename"); },
            .beforeWriteInPlace = [&] { unchanged("beforeWriteInPlace"); },
        };
        seen_.clear();
        EXPECT_EQ(outcomeText(rewrite(hooks)), inPlace ? "Written in place" : "Written");
        EXPECT_EQ(calls,
                  (std::vector<std::string>{"afterLock", "afterBackup",
                                            inPlace ? "beforeWriteInPlace" : "beforeRename"}));
        EXPECT_EQ(readFile(game_), fresh_);
        EXPECT_EQ(readFile(backup_), old_);
        fs::remove(dir_ / "second.exe");
    }
}

TEST_F(GameRewriteTest, aSymbolicLinkStaysALink) {
    ASSERT_TRUE(fs::create_directory(dir_ / "real"));
    ASSERT_TRUE(writeFile(dir_ / "real" / "game.bin", old_));
    fs::remove(game_);
    std::error_code error;
    fs::create_symlink(fs::path("real") / "game.bin", game_, error);
    if (error)
        GTEST_SKIP() << "no symbolic links here: " << error.message();

    EXPECT_EQ(outcomeText(rewrite()), "Written");
    EXPECT_TRUE(fs::is_symlink(game_));
    EXPECT_EQ(fs::read_symlink(game_), fs::path("real") / "game.bin");
    EXPECT_EQ(readFile(dir_ / "real" / "game.bin"), fresh_);
    EXPECT_EQ(readFile(backup_), old_);
    EXPECT_EQ(entriesOf(dir_ / "real"), std::vector<std::string>{"game.bin"});
}

TEST_F(GameRewriteTest, anInPlaceWriteKeepsTheLengthOrWritesNothing) {
    fs::create_hard_link(game_, dir_ / "second.exe");
    fresh_.push_back(1);
    EXPECT_EQ(whatHappened([&] { return rewrite(); }), "FileStepError at WriteInPlace");
    EXPECT_EQ(readFile(game_), old_);
    EXPECT_EQ(readFile(dir_ / "second.exe"), old_);
}

TEST_F(GameRewriteTest, anOpenEditorOrAnotherRewriteKeepsItAway) {
    {
        qm::GameFile editor(apiPath(game_));
        editor.open();
        EXPECT_EQ(whatHappened([&] { return rewrite(); }), "FileInUse");
    }
    {
        qm::ExclusiveUse other(apiPath(game_));
        EXPECT_EQ(whatHappened([&] { return rewrite(); }), "FileInUse by a rewrite");
    }
    EXPECT_TRUE(seen_.empty()) << "compute ran without the lock";
    EXPECT_EQ(readFile(game_), old_);
    EXPECT_EQ(entriesOf(dir_.path()), std::vector<std::string>{"vantor95.exe"});
    // Once both are gone, it goes ahead.
    EXPECT_EQ(outcomeText(rewrite()), "Written");
}

namespace {

// The fixture's file with a second name, so that a rewrite writes into it in place; the
// new bytes differ from the old in two runs (at 100 and at 3000).
class InPlaceRewriteTest : public GameRewriteTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GameRewriteTest::SetUp();
        fs::create_hard_link(game_, dir_ / "second.exe");
        ASSERT_TRUE(writeFile(backup_, old_));
    }
};

} // namespace

// The one state a rewrite can leave half done: a write into the file itself that stops
// after its first run of bytes.
TEST_P(InPlaceRewriteTest, aFailedSecondRunLeavesTheFirstOnly) {
    const bool held = GetParam();
    qm::GameFile editor(apiPath(game_));
    if (held)
        editor.open();
    // The game file is read before anything is written: the write calls are the runs'.
    qm::os::injectFault(Step::Write, qm::kDiskFull, 2);
    const std::string happened = whatHappened([&] {
        const auto compute = [this](const std::vector<std::uint8_t>&) {
            return std::optional(fresh_);
        };
        return held ? qm::rewriteGameFile(editor, apiPath(backup_), compute)
                    : qm::rewriteGameFile(apiPath(game_), apiPath(backup_), compute);
    });
    qm::os::clearFaults();

    EXPECT_EQ(happened, "FileStepError at WriteInPlace");
    Bytes firstRunOnly = old_;
    firstRunOnly[100] = fresh_[100];
    EXPECT_EQ(readFile(game_), firstRunOnly);
    EXPECT_EQ(readFile(backup_), old_) << "the backup keeps the originals";
    if (held) {
        // The editor still holds its file, and its lock.
        EXPECT_TRUE(editor.isLocked());
        EXPECT_THROW(qm::ExclusiveUse(apiPath(game_)), qm::FileInUse);
    }
}

INSTANTIATE_TEST_SUITE_P(Rewrite, InPlaceRewriteTest, testing::Bool(),
                         [](const auto& row) { return row.param ? "held" : "by_name"; });

namespace {

// The editor's rewrite of the file it holds open.
class HeldRewriteTest : public GameRewriteTest {
protected:
    void SetUp() override {
        GameRewriteTest::SetUp();
        editor_.open();
    }

    qm::RewriteOutcome heldRewrite(const qm::RewriteHooks& hooks = {}) {
        return qm::rewriteGameFile(
            editor_, apiPath(backup_),
            [this](const std::vector<std::uint8_t>& current) {
                seen_ = current;
                return std::optional(fresh_);
            },
            hooks);
    }

    // How a command line rewrite fares right now.
    std::string otherRewrite() {
        return whatHappened([&] {
            return qm::rewriteGameFile(apiPath(game_), apiPath(backup_),
                                       [](const std::vector<std::uint8_t>& current) {
                                           auto changed = current;
                                           changed[7] ^= 0xFF;
                                           return std::optional(changed);
                                       });
        });
    }

    qm::GameFile editor_{apiPath(game_)};
};

} // namespace

TEST_F(HeldRewriteTest, keepsOtherWritersOutAtEveryStepAndHoldsTheNewFile) {
    std::vector<std::string> others;
    const auto tryOther = [&] { others.push_back(otherRewrite()); };
    const qm::RewriteHooks hooks{.afterLock = tryOther,
                                 .afterBackup = tryOther,
                                 .beforeRename = tryOther,
                                 .beforeWriteInPlace = {}};
    EXPECT_EQ(outcomeText(heldRewrite(hooks)), "Written");
    EXPECT_EQ(others, std::vector<std::string>(3, "FileInUse by a rewrite"));
    EXPECT_EQ(seen_, old_);
    EXPECT_EQ(readFile(game_), fresh_);
    EXPECT_EQ(readFile(backup_), old_);
    EXPECT_EQ(entriesOf(dir_.path()), (std::vector<std::string>{"default.dat", "vantor95.exe"}));

    // Afterwards the editor holds the new file, shared, and writes into it.
    EXPECT_TRUE(editor_.isLocked());
    EXPECT_EQ(otherRewrite(), "FileInUse");
    editor_.seek(5);
    editor_.writeByte(0x42);
    EXPECT_EQ(readFile(game_).at(5), 0x42);
    // Once it lets go, others may write again.
    editor_.close();
    EXPECT_EQ(otherRewrite(), "Written");
}

// What waits on something that fails (the history's entry not on disk) stops the rewrite
// at the last moment: the game file as it was, no new file left, the editor's file held.
TEST_F(HeldRewriteTest, aHookThatThrowsJustBeforeTheChangeLeavesTheFileAsItWas) {
    const auto refuse = [] { throw qm::FileError(qm::kDiskFull); };
    for (const bool inPlace : {false, true}) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(inPlace ? "in place" : "renamed") + (held ? ", held" : ""));
            if (held)
                editor_.open();
            else
                editor_.close();
            if (inPlace)
                fs::create_hard_link(game_, dir_ / "second.exe");
            const qm::RewriteHooks hooks{.afterLock = {},
                                         .afterBackup = {},
                                         .beforeRename = refuse,
                                         .beforeWriteInPlace = refuse};
            EXPECT_EQ(whatHappened([&] { return held ? heldRewrite(hooks) : rewrite(hooks); }),
                      "FileError " + std::to_string(qm::kDiskFull));
            EXPECT_EQ(readFile(game_), old_);
            EXPECT_EQ(readFile(backup_), old_);
            EXPECT_EQ(editor_.isLocked(), held);
            EXPECT_EQ(otherRewrite(), held      ? "FileInUse"
                                      : inPlace ? "Written in place"
                                                : "Written");
            // Windows removes no name of a file that is open.
            editor_.close();
            if (inPlace)
                fs::remove(dir_ / "second.exe");
            EXPECT_EQ(entriesOf(dir_.path()),
                      (std::vector<std::string>{"default.dat", "vantor95.exe"}));
            ASSERT_TRUE(writeFile(game_, old_));
        }
    }
}

TEST_F(HeldRewriteTest, anotherEditorKeepsItAwayAndTheLockStays) {
    {
        qm::GameFile second(apiPath(game_));
        second.open();
        EXPECT_EQ(whatHappened([&] { return heldRewrite(); }), "FileInUse");
    }
    EXPECT_TRUE(seen_.empty()) << "compute ran without the lock";
    EXPECT_EQ(readFile(game_), old_);
    EXPECT_TRUE(editor_.isLocked());
    EXPECT_EQ(otherRewrite(), "FileInUse");
    EXPECT_EQ(outcomeText(heldRewrite()), "Written");
}

TEST_F(HeldRewriteTest, nothingToChangeKeepsTheSameFileAndItsLock) {
    const auto unchanged = qm::rewriteGameFile(
        editor_, apiPath(backup_),
        [](const std::vector<std::uint8_t>&) -> std::optional<std::vector<std::uint8_t>> {
            return std::nullopt;
        });
    EXPECT_EQ(outcomeText(unchanged), "Unchanged");
    EXPECT_EQ(otherRewrite(), "FileInUse");
    editor_.seek(5);
    editor_.writeByte(0x42);
    EXPECT_EQ(readFile(game_).at(5), 0x42);
    EXPECT_FALSE(fs::exists(backup_));
}

// Opened while a command line rewrite held the file, the editor has no lock, and that
// rewrite has since put a new file under the name: the editor's rewrite starts from it.
TEST_F(HeldRewriteTest, anEditorWithoutItsLockTakesTheFileUnderTheName) {
    editor_.close();
    Bytes between = old_;
    between[7] ^= 0xFF;
    {
        qm::ExclusiveUse cli(apiPath(game_));
        editor_.open();
        EXPECT_FALSE(editor_.isLocked());
    }
    ASSERT_TRUE(writeFile(dir_ / "fresh.bin", between));
    ASSERT_EQ(qm::os::renameReplace(apiPath(dir_ / "fresh.bin"), apiPath(game_),
                                    apiPath(dir_ / "aside.bin")),
              0);
    EXPECT_EQ(whatHappened([&] {
                  return qm::rewriteGameFile(editor_, apiPath(backup_),
                                             [&](const std::vector<std::uint8_t>& current) {
                                                 seen_ = current;
                                                 auto changed = current;
                                                 changed[100] ^= 0xFF;
                                                 return std::optional(changed);
                                             });
              }),
              "Written");
    EXPECT_EQ(seen_, between);
    EXPECT_TRUE(editor_.isLocked());
    EXPECT_EQ(otherRewrite(), "FileInUse");
}
