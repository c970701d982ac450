// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// diff against the backup, importing a diff elsewhere, and reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "row_name.h"
#include "stats/categories.h"

namespace fs = std::filesystem;

namespace {

class DiffTest : public GameDirTest {
protected:
    // The game as first found, with known values where the tests change it.
    void makeOriginal() {
        setBytesAt(2486, {1});
        setBytesAt(683663, {2});
        setBytesAt(683667, {8});
        setBytesAt(683928, {250, 0});
        original_ = gameBytes();
        ASSERT_TRUE(writeFile(backupPath(), original_));
    }
    std::vector<std::uint8_t> original_;
};

TEST_F(DiffTest, listsOnlyTheChangedFieldsWithTheBackupsValue) {
    makeOriginal();
    setBytesAt(683928, {44, 1}); // Mammoth Tank's Cost
    setBytesAt(2486, {0});       // Orca's Landable
    setBytesAt(683667, {200});   // Light Tank's Primary Weapon, no entry
    const RunResult result = run({"diff"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const std::string body = result.out.substr(result.out.find('\n') + 1);
    EXPECT_TRUE(result.out.starts_with("; quartermaster-cli ")) << result.out;
    EXPECT_EQ(body, "\n[Air Units: Orca]\n"
                    "Landable = yes ; default no\n"
                    "\n[Vehicles: Light Tank]\n"
                    "Primary Weapon = #200 ; default Grenade\n"
                    "\n[Vehicles: Mammoth Tank]\n"
                    "Cost = 300 ; default 250\n")
        << result.out;
}

TEST_F(DiffTest, anUnchangedGameGivesOnlyTheHeading) {
    makeOriginal();
    const RunResult result = run({"diff"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out.find('\n'), result.out.size() - 1) << result.out;
}

TEST_F(DiffTest, importedIntoAFreshCopyItReproducesTheEditedFile) {
    makeOriginal();
    setBytesAt(683928, {44, 1});
    setBytesAt(2486, {0});
    setBytesAt(683667, {200});
    setBytesAt(683663, {0});         // Light Tank's Armour: no entry
    setBytesAt(256627, {7});         // Commando's Side: no meaning
    setBytesAt(684160, {26});        // HoverCraft's Primary Weapon: the empty entry
    setBytesAt(683566, {255});       // Stealth Tank's one-byte Hit Points
    setBytesAt(42180, {0x10, 0x27}); // Adv. Power Plant's Power Made word: 10000
    setBytesAt(47916, {0});          // Fence's Buildable
    const auto edited = gameBytes();

    const RunResult diff = run({"diff"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    fs::create_directory(dir() / "fresh");
    ASSERT_TRUE(writeFile(dir() / "fresh" / "vantor95.exe", original_));
    writeText("fresh/my-mod.ini", diff.out);

    const RunResult imported = run({"-C", "fresh", "import", "my-mod.ini"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(readFile(dir() / "fresh" / "vantor95.exe"), edited);
}

TEST_F(DiffTest, needsTheBackup) {
    const RunResult result = run({"diff"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quartermaster-cli: default.dat is missing. Start the editor once, or "
                          "run import, to make it.\n");
}

struct UnfitRow {
    const char* name;
    std::vector<std::string> args;
    long long sizeChange; // the backup's size against the game file's
};

using qmtest::PrintTo;

class UnfitBackupTest : public GameDirTest, public testing::WithParamInterface<UnfitRow> {};

// A backup of another size than the game file is no copy of it (a stats file saved under
// its name, a backup of another edition): diff and reset say so and write nothing.
TEST_P(UnfitBackupTest, isNamedAndNothingIsWritten) {
    const UnfitRow& row = GetParam();
    const auto game = gameBytes();
    auto backup = qmtest::makeContent(
        static_cast<std::size_t>(static_cast<long long>(game.size()) + row.sizeChange), 5);
    ASSERT_TRUE(writeFile(backupPath(), backup));

    const RunResult result = run(row.args);
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quartermaster-cli: default.dat has " + std::to_string(backup.size()) +
                              " bytes where the game file has " + std::to_string(game.size()) +
                              ": it is not a copy of this game file; nothing was written.\n");
    EXPECT_EQ(gameBytes(), game);
    EXPECT_EQ(readFile(backupPath()), backup);
}

INSTANTIATE_TEST_SUITE_P(
    Unfit, UnfitBackupTest,
    testing::Values(UnfitRow{"diff shorter", {"diff"}, -1000}, UnfitRow{"diff longer", {"diff"}, 1},
                    UnfitRow{"reset shorter", {"reset", "Vehicles: Mammoth Tank"}, -686000},
                    UnfitRow{"reset longer", {"reset", "Vehicles: Mammoth Tank"}, 4096}),
    qmtest::RowName());

class ResetTest : public GameDirTest {};

TEST_F(ResetTest, aUnitNamedTwiceIsResetAndCountedOnce) {
    const auto game = gameBytes();
    ASSERT_TRUE(writeFile(backupPath(), qmtest::makeContent(game.size(), 99)));
    const RunResult result = run({"reset", "Vehicles: Mammoth Tank", "[Vehicles: Mammoth Tank]"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "Reset 15 fields in 1 unit.\n");
}

TEST_F(ResetTest, putsBackTheNamedUnitsBytesAndNoOthers) {
    // A backup unlike the game file everywhere, so any stray byte copied would show.
    const auto game = gameBytes();
    const auto backup = qmtest::makeContent(game.size(), 99);
    ASSERT_TRUE(writeFile(backupPath(), backup));

    const RunResult result = run({"reset", "Vehicles: Mammoth Tank", "[Buildings: Fence]"});
    ASSERT_EQ(result.status, 0) << result.err;

    auto expected = game;
    std::size_t fields = 0;
    for (auto [category, unit] :
         {std::pair{&qm::stats::kVehicles, 5}, std::pair{&qm::stats::kBuildings, 20}}) {
        for (std::size_t at : unitBytes(*category, unit))
            expected[at] = backup[at];
        for (std::size_t f = 0; f < category->fields.size(); ++f)
            fields += qm::stats::isPresent(category->fields[f], unit);
    }
    EXPECT_EQ(gameBytes(), expected);
    // Concrete bytes: the Mammoth Tank's Cost word and the Fence's Buildable.
    EXPECT_EQ(gameBytes()[683928], backup[683928]);
    EXPECT_EQ(gameBytes()[683929], backup[683929]);
    EXPECT_EQ(gameBytes()[47916], backup[47916]);
    EXPECT_EQ(gameBytes()[0], game[0]);
    EXPECT_EQ(fields, 15U + 4U);
    EXPECT_EQ(result.err, "Reset 19 fields in 2 units.\n");
}

TEST_F(ResetTest, needsTheBackupAndKnownUnits) {
    RunResult result = run({"reset", "Vehicles: APC"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: default.dat is missing. Start the editor once, or "
                          "run import, to make it.\n");

    ASSERT_TRUE(writeFile(backupPath(), qmtest::makeContent(gameBytes().size(), 5)));
    const auto before = gameBytes();
    result = run({"reset", "Vehicles: APC", "Vehicles: Hovertank"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "quartermaster-cli: \"Hovertank\" is not a unit of Vehicles\n"
                          "Try 'quartermaster-cli reset --help'.\n");
    EXPECT_EQ(gameBytes(), before);
}

} // namespace
