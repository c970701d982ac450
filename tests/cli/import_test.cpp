// import: all or nothing, exactly at the fields' offsets, and no change for what
// export printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_fixture.h"
#include "property_seeds.h"
#include "random_game.h"
#include "row_name.h"
#include "stats/categories.h"

using namespace qm::stats;

namespace {

class ImportTest : public GameDirTest {};

TEST_F(ImportTest, writesEachChangedFieldAtExactlyItsOffsets) {
    // Known values first, so that every line below is a change.
    setBytesAt(683928, {250, 0});
    setBytesAt(683915, {3});
    setBytesAt(256149, {10});
    setBytesAt(2192, {1});
    setBytesAt(2144, {249});
    setBytesAt(48030, {5});
    const auto before = gameBytes();
    writeText("mod.ini", "[Vehicles: Mammoth Tank]\n"
                         "Cost = 300\n"
                         "Primary Weapon = None\n"
                         "[Infantry: Minigunner]\n"
                         "Cost = 255\n"
                         "[Air Units: A-10]\n"
                         "Landable = yes\n"
                         "Side = NOD\n"
                         "[Buildings: Concrete Wall]\n"
                         "Hit Points = 77\n");
    const RunResult result = run({"import", "mod.ini"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "Changed 6 fields in 4 units.\n");

    auto expected = before;
    for (auto [offset, value] : std::vector<std::pair<std::size_t, std::uint8_t>>{{683928, 44},
                                                                                  {683929, 1},
                                                                                  {683915, 255},
                                                                                  {256149, 255},
                                                                                  {2192, 0},
                                                                                  {2144, 250},
                                                                                  {48030, 77}})
        expected[offset] = value;
    EXPECT_EQ(differingOffsets(before, gameBytes()),
              (std::vector<std::size_t>{2144, 2192, 48030, 256149, 683915, 683928, 683929}));
    EXPECT_EQ(gameBytes(), expected);
}

TEST_F(ImportTest, makesTheBackupFirstFromTheUntouchedGameFile) {
    const auto before = gameBytes();
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 99\n");
    ASSERT_FALSE(std::filesystem::exists(backupPath()));
    const RunResult result = run({"import", "mod.ini"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(backupPath()), before);
    EXPECT_EQ(gameBytes()[685268], 99);
}

TEST_F(ImportTest, keepsAnExistingBackup) {
    const std::vector<std::uint8_t> backup{1, 2, 3};
    ASSERT_TRUE(writeFile(backupPath(), backup));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 99\n");
    ASSERT_EQ(run({"import", "mod.ini"}).status, 0);
    EXPECT_EQ(readFile(backupPath()), backup);
}

struct BadFile {
    const char* name;
    const char* content;
    std::vector<std::string> errors;
};

class ImportErrorTest : public GameDirTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ImportErrorTest, reportsEveryErrorAndTouchesNothing) {
    const auto before = gameBytes();
    writeText("bad.ini", GetParam().content);
    const RunResult result = run({"import", "bad.ini"});
    EXPECT_EQ(result.status, 1);
    std::string expected;
    for (const std::string& error : GetParam().errors)
        expected += error + "\n";
    expected += "quartermaster-cli: bad.ini: " + std::to_string(GetParam().errors.size()) +
                (GetParam().errors.size() == 1 ? " error" : " errors") + "; nothing was written.\n";
    EXPECT_EQ(result.err, expected);
    EXPECT_EQ(gameBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryKind, ImportErrorTest, ::testing::Values(
    BadFile{"ValidLinesBeforeAnError", "[Vehicles: APC]\nSpeed = 1\nCost = 99999\n",
            {"bad.ini:3: Cost: 99999 does not fit in two bytes (-32768 to 32767)"}},
    BadFile{"UnknownSection", "[Vehicles: Hovertank]\n", {"bad.ini:1: \"Hovertank\" is not a unit of Vehicles"}},
    BadFile{"UnknownKey", "[Vehicles: APC]\nColour = red\n", {"bad.ini:2: \"Colour\" is not a field of Vehicles"}},
    BadFile{"KeyTwice", "[Vehicles: APC]\nSpeed = 1\nSpeed = 2\n",
            {"bad.ini:3: Speed is given twice in [Vehicles: APC] (first on line 2)"}},
    BadFile{"SectionTwice", "[Vehicles: APC]\n[Vehicles: APC]\n",
            {"bad.ini:2: [Vehicles: APC] is given twice (first on line 1)"}},
    BadFile{"WallField", "[Buildings: Sandbag]\nSight = 3\n", {"bad.ini:2: Sight: Sandbag has no offset for this field"}},
    BadFile{"ListText", "[Buildings: Silo]\nArmour = Heavy\n", {"bad.ini:2: Armour: \"Heavy\" is not in the armour list"}},
    BadFile{"RawByte", "[Buildings: Silo]\nSide = #999\n", {"bad.ini:2: Side: #999 is outside #0 to #255"}},
    BadFile{"Junk", "\n\nhello\n", {"bad.ini:3: not a [PAGE: UNIT] section, a FIELD = VALUE line or a comment"}},
    BadFile{"AllAtOnce", "Speed = 1\n[Vehicles: APC]\nSpeed = -1\nBuildable = maybe\n[Air Units: Orca]\nHit Points = 256\n",
            {"bad.ini:1: FIELD = VALUE before any [PAGE: UNIT] section",
             "bad.ini:3: Speed: -1 does not fit in one byte (0 to 255)",
             "bad.ini:4: Buildable: \"maybe\" is not yes or no",
             "bad.ini:6: Hit Points: 256 does not fit in one byte (0 to 255)"}}),
    qmtest::RowName());
// clang-format on

// The property the format rests on: what export prints, import takes back without a
// single byte changing, whatever the bytes were.
class ExportImportIdentityTest : public GameDirTest {
protected:
    void expectExportThenImportChangesNoByte() {
        const auto before = gameBytes();
        const RunResult exported = run({"export", "-o", "all.ini"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        const RunResult imported = run({"import", "all.ini"});
        ASSERT_EQ(imported.status, 0) << imported.err;
        EXPECT_EQ(imported.err, "No field changed.\n");
        EXPECT_EQ(differingOffsets(before, gameBytes()), std::vector<std::size_t>{});
    }
};

TEST_F(ExportImportIdentityTest, onThePlausibleSampleGame) {
    expectExportThenImportChangesNoByte();
}

class ExportImportOfRandomGames : public ExportImportIdentityTest,
                                  public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(ExportImportOfRandomGames, changesNoByte) {
    setGameBytes(qmtest::randomGameBytes(GetParam()));
    expectExportThenImportChangesNoByte();
}

INSTANTIATE_TEST_SUITE_P(RandomGames, ExportImportOfRandomGames,
                         ::testing::ValuesIn(qmtest::propertySeeds(4)), qmtest::SeedName());

TEST_F(ImportTest, aFlagTextThatExportWouldPrintLeavesAWildByteAlone) {
    setBytesAt(2462, {2});   // Orca's Buildable: exported as "no"
    setBytesAt(685321, {2}); // APC's Buildable: exported as "yes"
    setBytesAt(2486, {2});   // Orca's Landable: exported as "no"
    const auto before = gameBytes();
    writeText("mod.ini", "[Air Units: Orca]\nBuildable = no\nLandable = no\n"
                         "[Vehicles: APC]\nBuildable = yes\n");
    const RunResult result = run({"import", "mod.ini"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(gameBytes(), before);
}

TEST_F(ImportTest, dryRunPrintsTheChangesAndWritesNothing) {
    setBytesAt(683928, {250, 0});
    const auto before = gameBytes();
    writeText("mod.ini", "[Vehicles: Mammoth Tank]\nCost = $12C\n[Vehicles: APC]\nCost = " +
                             std::to_string(before[685289] | (before[685290] << 8)) + "\n");
    const RunResult result = run({"import", "mod.ini", "--dry-run"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\n[Vehicles: Mammoth Tank]\nCost = 300 ; now 250\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("APC"), std::string::npos);
    EXPECT_EQ(result.err, "Would change 1 field in 1 unit; nothing was written.\n");
    EXPECT_EQ(gameBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
}

TEST_F(ImportTest, readsTheStatsFileFromStandardInputForADash) {
    const RunResult result = run({"import", "-"}, "[Vehicles: APC]\nSpeed = 77\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(gameBytes()[685268], 77);
}

TEST_F(ImportTest, aMissingStatsFileOrGameFileIsAFileFailure) {
    RunResult result = run({"import", "nowhere.ini"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: nowhere.ini: File not found.\n");

    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 77\n");
    std::filesystem::remove(gamePath());
    result = run({"import", "mod.ini"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: File not found.\n");
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
}

} // namespace

namespace {

class ReplaceTest : public GameDirTest {};

TEST_F(ReplaceTest, replacesALinksTargetAndKeepsTheLinkAndThePermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
    namespace fs = std::filesystem;
    fs::create_directory(dir() / "real");
    fs::rename(gamePath(), dir() / "real" / "vantor95.exe");
    fs::create_symlink(fs::path("real") / "vantor95.exe", gamePath());
    fs::permissions(dir() / "real" / "vantor95.exe",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 203\n");

    const RunResult result = run({"import", "mod.ini"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(fs::is_symlink(gamePath()));
    EXPECT_EQ(readFile(dir() / "real" / "vantor95.exe")[685268], 203);
    EXPECT_EQ(fs::status(dir() / "real" / "vantor95.exe").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

} // namespace
