// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "failure_of.h"
#include "file_bytes.h"
#include "gamefile/backup.h"
#include "gamefile/game_file.h"
#include "gamefile/open_game.h"
#include "row_name.h"
#include "temp_dir.h"

using qm::GameFile;
using qm::OpenOutcome;
using qm::os::Step;
using namespace qmtest;
namespace fs = std::filesystem;

namespace {

using qmtest::PrintTo;

// Runs in a temporary current folder with the names the program uses.
class OpenGameTest : public testing::Test {
protected:
    // The relative names kGame and kBackup resolve against the current folder, so each test works
    // on files inside its own dir_.
    void SetUp() override { fs::current_path(dir_.path()); }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time dir_ goes; Windows will not delete a folder that is some process's current one.
    // Clearing the faults keeps an injected failure from reaching the next test.
    void TearDown() override {
        qm::os::clearFaults();
        fs::current_path(previous_);
    }

    static constexpr const char* kGame = "vantor95.exe";
    static constexpr const char* kBackup = "default.dat";

    TempDir dir_;
    // Read while the fixture is being constructed, before SetUp changes folder, so it still names
    // the folder the program was started in.
    fs::path previous_ = fs::current_path();
};

TEST_F(OpenGameTest, firstRunMakesBackup) {
    const Bytes content = makeContent(5000, 1);
    ASSERT_TRUE(writeFile(kGame, content));

    GameFile game(kGame);
    const qm::OpenResult result = qm::openGameAndBackup(game, kBackup);
    EXPECT_EQ(result, OpenOutcome::Opened);
    EXPECT_FALSE(result.unfitBackup);
    EXPECT_TRUE(game.isOpen());
    EXPECT_EQ(readFile(kBackup), content);
    EXPECT_EQ(tempLeftovers("."), std::vector<std::string>());
}

// A default.dat of another size is no copy of this game file (a stats file exported under
// its name, say): the caller hears of it, and it is neither replaced nor used.
TEST_F(OpenGameTest, aBackupOfAnotherSizeIsReportedAndLeftAsItIs) {
    const Bytes game = makeContent(5000, 1);
    ASSERT_TRUE(writeFile(kGame, game));
    // An empty file, a much shorter one and one that is a single byte too long: the size must be
    // exactly 5000 to fit, not merely large enough.
    for (const std::size_t size : {std::size_t{0}, std::size_t{14}, std::size_t{5001}}) {
        const Bytes backup = makeContent(size, 2);
        ASSERT_TRUE(writeFile(kBackup, backup));
        GameFile file(kGame);
        const qm::OpenResult result = qm::openGameAndBackup(file, kBackup);
        EXPECT_EQ(result.outcome, OpenOutcome::Opened);
        EXPECT_TRUE(file.isOpen());
        // The assertion ends the test here if there is no report, as the next check dereferences
        // it.
        ASSERT_TRUE(result.unfitBackup) << size;
        EXPECT_EQ(std::string(result.unfitBackup->what()),
                  "default.dat has " + std::to_string(size) +
                      " bytes where the game file has 5000: it is not a copy of this game file");
        EXPECT_EQ(readFile(kBackup), backup);
        EXPECT_EQ(readFile(kGame), game);
    }
    // One of the right size is taken as the backup, whatever it holds.
    ASSERT_TRUE(writeFile(kBackup, makeContent(5000, 3)));
    // Sizes match at 5000 bytes, but makeContent got 3 here and 1 for the game file, so a
    // comparison of contents would have reported this backup.
    GameFile file(kGame);
    EXPECT_FALSE(qm::openGameAndBackup(file, kBackup).unfitBackup);
}

TEST_F(OpenGameTest, existingBackupIsLeftAlone) {
    // Backup and game file differ in size and content, so a backup overwritten from the game file
    // could not pass the final comparison.
    const Bytes original = makeContent(3000, 2);
    ASSERT_TRUE(writeFile(kBackup, original));
    ASSERT_TRUE(writeFile(kGame, makeContent(4000, 3)));

    GameFile game(kGame);
    EXPECT_EQ(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
    EXPECT_TRUE(game.isOpen());
    game.seek(0);
    game.writeByte(1);
    // The second call gets an object that is already open and a game file that has just been
    // changed; neither may lead to a new backup.
    EXPECT_EQ(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
    EXPECT_EQ(readFile(kBackup), original);
}

struct MissingGameRow {
    const char* name;
    bool withBackup;
    // Puts a directory at the game file's path: the name exists, yet it must count as missing.
    bool folderNamedLikeGame;
};
class MissingGame : public OpenGameTest, public testing::WithParamInterface<MissingGameRow> {};

TEST_P(MissingGame, isReportedWithoutTouchingTheBackup) {
    const Bytes original = makeContent(100, 4);
    if (GetParam().withBackup) {
        ASSERT_TRUE(writeFile(kBackup, original));
    }
    if (GetParam().folderNamedLikeGame) {
        ASSERT_TRUE(fs::create_directory(kGame));
    }

    EXPECT_FALSE(qm::fileExists(kGame));
    GameFile game(kGame);
    EXPECT_EQ(qm::openGameAndBackup(game, kBackup), OpenOutcome::GameMissing);
    EXPECT_FALSE(game.isOpen());
    // Without a game file there is nothing to copy, so a backup exists afterwards only if the row
    // put one there.
    EXPECT_EQ(fs::exists(kBackup), GetParam().withBackup);
    if (GetParam().withBackup) {
        EXPECT_EQ(readFile(kBackup), original);
    }
}

INSTANTIATE_TEST_SUITE_P(OpenGame, MissingGame,
                         testing::Values(MissingGameRow{"no backup", false, false},
                                         MissingGameRow{"with backup", true, false},
                                         MissingGameRow{"folder named like the game", false, true}),
                         RowName());

TEST_F(OpenGameTest, backupRemovedByHandIsMadeAgain) {
    ASSERT_TRUE(writeFile(kGame, makeContent(3000, 5)));
    GameFile game(kGame);
    EXPECT_EQ(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
    // The last byte of 3000 sits at offset 2999. Changing it makes the present game file differ
    // from the backup made a moment ago.
    game.seek(2999);
    game.writeByte(0xEE);
    ASSERT_TRUE(fs::remove(kBackup));

    EXPECT_EQ(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
    EXPECT_TRUE(game.isOpen());
    // The new backup is a copy of the game file as it is now, with 0xEE at the end, and not of the
    // content it had at the first opening.
    const Bytes current = readFile(kGame);
    EXPECT_EQ(current.at(2999), 0xEE);
    EXPECT_EQ(readFile(kBackup), current);
}

TEST_F(OpenGameTest, emptyGameFile) {
    ASSERT_TRUE(writeFile(kGame, {}));
    GameFile game(kGame);
    EXPECT_EQ(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
    EXPECT_TRUE(fs::exists(kBackup));
    EXPECT_EQ(fs::file_size(kBackup), 0u);
    // Position 0 is already the end of an empty file, so the first read fails, with code 100.
    const auto error = failureOf([&] { game.readByte(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 100);
}

// A failed step is reported as it is; what already happened is not undone.
struct FailedStepRow {
    const char* name;
    Step step;
    // Whether the game file is open once the call has failed. The game file is opened before the
    // backup is created, so a refused open leaves it closed and a refused backup leaves it open.
    bool openAfter;
};
class FailedStep : public OpenGameTest, public testing::WithParamInterface<FailedStepRow> {};

TEST_P(FailedStep, isReportedAndNotUndone) {
    const Bytes content = makeContent(500, 6);
    ASSERT_TRUE(writeFile(kGame, content));
    GameFile game(kGame);
    // Set only after the game file has been written, so that the fault is there for the call under
    // test.
    qm::os::injectFault(GetParam().step, qm::kFileAccessDenied);

    const auto error = failureOf([&] { qm::openGameAndBackup(game, kBackup); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), 5);
    EXPECT_EQ(game.isOpen(), GetParam().openAfter);
    EXPECT_FALSE(fs::exists(kBackup));
    EXPECT_EQ(readFile(kGame), content);
}

INSTANTIATE_TEST_SUITE_P(OpenGame, FailedStep,
                         testing::Values(FailedStepRow{"open", Step::OpenExisting, false},
                                         FailedStepRow{"backup", Step::CreateExclusive, true}),
                         RowName());

} // namespace
