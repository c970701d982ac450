// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// import: all or nothing, exactly at the fields' offsets, and no change for what
// export printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "property_seeds.h"
#include "random_game.h"
#include "row_name.h"
#include "stats/categories.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace qm::stats;

namespace {

// Runs the import command on a game file and judges it by exit status, exact messages and the
// bytes left on disk. A typical test plants known bytes, takes a snapshot with gameBytes(), writes
// a stats file, calls run() and compares. The snapshot has to come after the planting and before
// the run, or the comparison would blame import for the test's own edits. Status 0 goes with a
// finished import, even one that changes nothing, 1 with a stats file that is refused and 3 with a
// file that cannot be read. Parameterised fixtures feed tables of bad input and seeded random
// games through the same steps.
class ImportTest : public GameDirTest {};

// Six fields make seven changed bytes, because the Mammoth Tank's Cost takes two bytes and both
// change: 250 is stored as 250, 0 and 300 as 44, 1. The message counts fields and units, not
// bytes, hence 6 fields in 4 units.
TEST_F(ImportTest, writesEachChangedFieldAtExactlyItsOffsets) {
    // Known values first, so that every line below is a change.
    setBytesAt(683928, {250, 0});
    // The weapon starts as 3 because None is stored as 255; a byte already at 255 would not count
    // as a change.
    setBytesAt(683915, {3});
    // The Minigunner's Cost is a single byte, unlike the Mammoth Tank's, so 255 is the largest
    // value it takes. A two-byte write here would also touch 256150 and show up in the list of
    // offsets below.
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
    // The pairs follow the order of the stats file. 300 is split low byte first: 44 + 1 * 256, at
    // 683928 and 683929.
    for (auto [offset, value] : std::vector<std::pair<std::size_t, std::uint8_t>>{{683928, 44},
                                                                                  {683929, 1},
                                                                                  {683915, 255},
                                                                                  {256149, 255},
                                                                                  {2192, 0},
                                                                                  {2144, 250},
                                                                                  {48030, 77}})
        expected[offset] = value;
    // This list is in ascending order, unlike the table above. It names stray or missing offsets
    // when the test fails, while the full comparison after it also checks the values.
    EXPECT_EQ(differingOffsets(before, gameBytes()),
              (std::vector<std::size_t>{2144, 2192, 48030, 256149, 683915, 683928, 683929}));
    EXPECT_EQ(gameBytes(), expected);
}

TEST_F(ImportTest, makesTheBackupFirstFromTheUntouchedGameFile) {
    // Read ahead of the import, so that an equal backup proves it was copied from the bytes as
    // they were before Speed was written.
    const auto before = gameBytes();
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 99\n");
    ASSERT_FALSE(std::filesystem::exists(backupPath()));
    const RunResult result = run({"import", "mod.ini"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readFile(backupPath()), before);
    EXPECT_EQ(gameBytes()[685268], 99);
}

// The history holds old and new values in a stats file's shape: imported, it would replay
// them as edits. Refused under its own name, any letter case, a hard link and another
// game's copy, with nothing written.
TEST_F(ImportTest, refusesAHistoryByItsNameOrAnyLinkToIt) {
    namespace fs = std::filesystem;
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 99\n");
    // This first import has to succeed and change something, as the history file that the rest of
    // the test copies and links is a by-product of it.
    ASSERT_EQ(run({"import", "mod.ini"}).status, 0);
    const fs::path history = dir() / "quartermaster-history.txt";
    ASSERT_TRUE(fs::exists(history));
    // Folders of their own: on Windows the two names are one file.
    for (const char* other : {"other", "third"})
        fs::create_directory(dir() / other);
    fs::copy_file(history, dir() / "other" / "quartermaster-history.txt");
    fs::copy_file(history, dir() / "third" / "Quartermaster-History.TXT");
    // A hard link shares the file but not the name, so this case is caught only by comparing file
    // identity. The two copies above are the reverse: different files, recognisable by name alone.
    fs::create_hard_link(history, dir() / "old-edits.ini");
    // Taken after the first import, which has already set Speed to 99. The history is remembered
    // as well, because a refused import must not add an entry to it either.
    const auto game = gameBytes();
    const auto entries = qmtest::readFile(history);
    for (const std::string name : {"quartermaster-history.txt", "other/quartermaster-history.txt",
                                   "third/Quartermaster-History.TXT", "old-edits.ini"}) {
        SCOPED_TRACE(name);
        const RunResult result = run({"import", name});
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "quartermaster-cli: " + name +
                                  " is the history of the game file's writes, not a stats file; "
                                  "nothing was written. To see its entries: quartermaster-cli "
                                  "history; to take one back: quartermaster-cli undo.\n");
        EXPECT_EQ(gameBytes(), game);
        EXPECT_EQ(qmtest::readFile(history), entries);
    }
}

TEST_F(ImportTest, keepsAnExistingBackup) {
    // Three bytes cannot be mistaken for a copy of the game file, so a backup that had been made
    // anew would show at once.
    const std::vector<std::uint8_t> backup{1, 2, 3};
    ASSERT_TRUE(writeFile(backupPath(), backup));
    writeText("mod.ini", "[Vehicles: APC]\nSpeed = 99\n");
    ASSERT_EQ(run({"import", "mod.ini"}).status, 0);
    EXPECT_EQ(readFile(backupPath()), backup);
}

// One stats file that must be refused, with the error lines it must produce.
struct BadFile {
    const char* name;
    const char* content;
    // In the order they are printed and without the line ends, which the test adds. Their number
    // also gives the count in the closing summary, so a row needs every error its content causes.
    std::vector<std::string> errors;
};

class ImportErrorTest : public GameDirTest, public ::testing::WithParamInterface<BadFile> {};

// Rebuilds the whole of stderr from the row: each error on its own line, then the summary. A
// single error gives "1 error", the four of AllAtOnce give "4 errors". Comparing the full text
// also catches an extra or a repeated message. ValidLinesBeforeAnError has a good Speed line ahead
// of the bad Cost, so import has to check the entire file before it writes anything.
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
    BadFile{"ListText", "[Buildings: Silo]\nArmour = Heavy\n",
            {"bad.ini:2: Armour: \"Heavy\" is not in the armour list (Level 1, Level 2, Level 3, Level 4, Level 5)"}},
    BadFile{"LongList", "[Vehicles: APC]\nPrimary Weapon = Laser Cannon\n",
            {"bad.ini:2: Primary Weapon: \"Laser Cannon\" is not in the weapon list (nearest: 70mm Cannon, 120mm Cannon, Turret Cannon)"}},
    BadFile{"MisspeltUnit", "[Vehicles: Mamoth Tank]\n",
            {"bad.ini:1: \"Mamoth Tank\" is not a unit of Vehicles; did you mean \"Mammoth Tank\"?"}},
    BadFile{"MisspeltPage", "[vehicles: APC]\n",
            {"bad.ini:1: \"vehicles\" is not a page (Naval Units, Air Units, Vehicles, Infantry, Buildings); "
             "did you mean \"Vehicles\"?"}},
    BadFile{"MisspeltField", "[Vehicles: APC]\nSped = 3\n",
            {"bad.ini:2: \"Sped\" is not a field of Vehicles; did you mean \"Speed\"?"}},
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
    // Exports the current game file to all.ini and imports that straight back. The message shows
    // that import saw no change, and the byte comparison checks this independently of what the
    // program reports. A failed ASSERT returns from this helper only, not from the test that
    // called it, so a caller should not put steps after it that rely on its success.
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

// Inherits the round trip and adds a seed as the parameter. It is a class of its own because the
// base is also used with TEST_F, which has no parameter to give.
class ExportImportOfRandomGames : public ExportImportIdentityTest,
                                  public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(ExportImportOfRandomGames, changesNoByte) {
    // Must come before the helper, which takes its snapshot of the game file as its first step.
    setGameBytes(qmtest::randomGameBytes(GetParam()));
    expectExportThenImportChangesNoByte();
}

INSTANTIATE_TEST_SUITE_P(RandomGames, ExportImportOfRandomGames,
                         ::testing::ValuesIn(qmtest::propertySeeds(4)), qmtest::SeedName());

// A flag byte of 2 has no yes or no text, so it is written as a raw value. Import has to store the
// 2 itself; going through the checked or unchecked state instead would replace it with the
// ordinary byte for that state. The three flags cover both states the page can show for such a
// byte.
TEST_F(ImportTest, aFlagTextThatExportWouldPrintLeavesAWildByteAlone) {
    setBytesAt(2462, {2});   // Orca's Buildable: exported as "#2" (the page: unchecked)
    setBytesAt(685321, {2}); // APC's Buildable: exported as "#2" (the page: checked)
    setBytesAt(2486, {2});   // Orca's Landable: exported as "#2" (the page: unchecked)
    const auto before = gameBytes();
    writeText("mod.ini", "[Air Units: Orca]\nBuildable = #2\nLandable = #2\n"
                         "[Vehicles: APC]\nBuildable = #2\n");
    const RunResult result = run({"import", "mod.ini"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(gameBytes(), before);
}

// Names two units but changes one. $12C is 1 * 256 + 2 * 16 + 12 = 300 against the planted 250,
// while the APC is given the Cost it already has and must be left out of both the listing and the
// count.
TEST_F(ImportTest, dryRunPrintsTheChangesAndWritesNothing) {
    setBytesAt(683928, {250, 0});
    const auto before = gameBytes();
    // Joins the APC's two Cost bytes low byte first, so the line repeats the current value. This
    // needs a high byte below 128: the field's range ends at 32767, and a larger number would be
    // refused instead of matching.
    writeText("mod.ini", "[Vehicles: Mammoth Tank]\nCost = $12C\n[Vehicles: APC]\nCost = " +
                             std::to_string(before[685289] | (before[685290] << 8)) + "\n");
    const RunResult result = run({"import", "mod.ini", "--dry-run"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Searched for rather than compared whole, so text before the section is allowed. The leading
    // line end makes sure the section starts a line of its own.
    EXPECT_NE(result.out.find("\n[Vehicles: Mammoth Tank]\nCost = 300 ; now 250\n"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find("APC"), std::string::npos);
    EXPECT_EQ(result.err, "Would change 1 field in 1 unit; nothing was written.\n");
    EXPECT_EQ(gameBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
}

TEST_F(ImportTest, readsTheStatsFileFromStandardInputForADash) {
    // The second argument of run() becomes the command's standard input; no stats file is written
    // to the folder.
    const RunResult result = run({"import", "-"}, "[Vehicles: APC]\nSpeed = 77\n");
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(gameBytes()[685268], 77);
}

// Both cases end with status 3, not the 1 of a stats file with bad content, and the message names
// the file that is missing. The stats file is valid in the second case, so only the removed game
// file can be the cause.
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

// The game path becomes a symbolic link to a file in another folder. If import put a new file at
// the link's own path, the link would be lost and the real file would keep its old Speed; the
// checks on both paths catch either.
TEST_F(ReplaceTest, replacesALinksTargetAndKeepsTheLinkAndThePermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows";
#else
    namespace fs = std::filesystem;
    fs::create_directory(dir() / "real");
    fs::rename(gamePath(), dir() / "real" / "vantor95.exe");
    // A relative target is resolved from the folder that holds the link, so "real" is found beside
    // it.
    fs::create_symlink(fs::path("real") / "vantor95.exe", gamePath());
    // Set on the real file so that a replacement has to take the mode over; a newly created file
    // would otherwise get its mode from the process's defaults.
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

namespace {

// Imports that write nothing: they make no backup either, so that a backup is never
// taken from a broken game file or for nothing.
struct NoWriteRow {
    const char* name;
    std::size_t gameSize; // the game file cut to this many bytes; 0: left whole
    // Needed beside gameSize, where 0 already means that the file is left whole.
    bool emptyGame;
    const char* stats;
    int status;
    const char* err;
};

class ImportWritingNothing : public GameDirTest,
                             public ::testing::WithParamInterface<NoWriteRow> {};

// Applies the row's damage to the game file, runs the import and expects the file to stay as
// damaged, with no backup beside it. The rows cover both reasons for writing nothing: a game file
// too short to read, with status 3, and a stats file that asks for no change, with status 0.
TEST_P(ImportWritingNothing, makesNoBackup) {
    const NoWriteRow& row = GetParam();
    // Makes the SameValueInHex row a true repeat: 44 + 1 * 256 = 300 = $12C. It is done before the
    // cut, since offset 683928 lies far beyond the 1000 bytes that CutGameFile keeps.
    setBytesAt(683928, {44, 1}); // Mammoth Tank's Cost: 300
    auto game = gameBytes();
    if (row.emptyGame)
        game.clear();
    else if (row.gameSize != 0)
        game.resize(row.gameSize);
    setGameBytes(game);
    writeText("mod.ini", row.stats);
    const RunResult result = run({"import", "mod.ini"});
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.err, row.err);
    EXPECT_EQ(gameBytes(), game);
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ImportWritingNothing, ::testing::Values(
    NoWriteRow{"EmptyGameFile", 0, true, "[Vehicles: APC]\nSpeed = 201\n", 3,
               "quartermaster-cli: vantor95.exe: Read beyond end of file.\n"},
    NoWriteRow{"CutGameFile", 1000, false, "[Vehicles: APC]\nSpeed = 201\n", 3,
               "quartermaster-cli: vantor95.exe: Read beyond end of file.\n"},
    NoWriteRow{"EmptyStatsFile", 0, false, "", 0, "No field changed.\n"},
    NoWriteRow{"SameValueInHex", 0, false, "[Vehicles: Mammoth Tank]\nCost = $12C\n", 0,
               "No field changed.\n"}),
    qmtest::RowName());
// clang-format on

// What diff prints, imported into a fresh copy of the backup, gives the game file back
// byte for byte, whatever values the fields hold.
class DiffImportOfRandomGames : public GameDirTest,
                                public ::testing::WithParamInterface<std::uint32_t> {};

// Sets up the original as the backup and an edited game as the game file, captures what diff
// prints, and imports that into a second folder holding only the original. The result must equal
// the edited game in full.
TEST_P(DiffImportOfRandomGames, reproducesTheGameFile) {
    // The second seed is derived from the first, so a failing seed gives the same pair of games
    // again.
    const auto original = qmtest::randomGameBytes(GetParam());
    // The edited game: the fields of another random file, every other byte the original's.
    const auto other = qmtest::randomGameBytes(GetParam() + 1000);
    auto edited = original;
    // Only bytes that belong to a unit's fields are taken from the other game. A stats file can
    // express nothing else, so a difference elsewhere could not be carried over and the final
    // comparison would fail. The inner loop stops at the first number without a unit, so it counts
    // on units being numbered from 0 without gaps.
    for (const Category* category : allCategories())
        for (int unit = 0; category->hasUnit(unit); ++unit)
            for (std::size_t at : unitBytes(*category, unit))
                edited[at] = other[at];
    setGameBytes(edited);
    ASSERT_TRUE(writeFile(backupPath(), original));

    const RunResult diff = run({"diff"});
    ASSERT_EQ(diff.status, 0) << diff.err;
    std::filesystem::create_directory(dir() / "fresh");
    ASSERT_TRUE(writeFile(dir() / "fresh" / "vantor95.exe", original));
    writeText("fresh/mod.ini", diff.out);
    // With -C the command works in the fresh folder, so mod.ini and the game file are both looked
    // up there and the edited game is not involved.
    const RunResult imported = run({"-C", "fresh", "import", "mod.ini"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(differingOffsets(readFile(dir() / "fresh" / "vantor95.exe"), edited),
              std::vector<std::size_t>{});
}

INSTANTIATE_TEST_SUITE_P(RandomGames, DiffImportOfRandomGames,
                         ::testing::ValuesIn(qmtest::propertySeeds(4)), qmtest::SeedName());

} // namespace

namespace {

// Input that is not a stats file at all, and one with more errors than are worth a line.
struct NotStatsRow {
    const char* name;
    // A std::string rather than a plain pointer, because the Binary row holds NUL bytes and a C
    // string would end at the first one.
    std::string content;
    std::string err;
};

class ImportOfNoStatsFile : public GameDirTest,
                            public ::testing::WithParamInterface<NotStatsRow> {};

// Each row must get the one message that fits it. The Binary row also has the byte 0x90, which is
// not valid UTF-8 where it stands, so the NUL check has to win over the UTF-8 check. OverTheCap is
// one long comment line, harmless but for being one byte over 1 MiB.
TEST_P(ImportOfNoStatsFile, saysWhatItIsAndWritesNothing) {
    const auto before = gameBytes();
    writeText("mod.ini", GetParam().content);
    const RunResult result = run({"import", "mod.ini"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, GetParam().err);
    EXPECT_EQ(gameBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
}

std::string badLines(int count) {
    std::string text = "[Vehicles: APC]\n";
    for (int i = 0; i < count; ++i)
        text += "Speed\n";
    return text;
}

std::string firstErrors(int count) {
    std::string text;
    for (int line = 2; line < 2 + count; ++line)
        text += "mod.ini:" + std::to_string(line) +
                ": not a [PAGE: UNIT] section, a FIELD = VALUE line or a comment\n";
    return text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, ImportOfNoStatsFile, ::testing::Values(
    NotStatsRow{"Binary", std::string("MZ\x90\0\x03\0\0\0", 8) + "[Vehicles: APC]\nSpeed = 1\n",
                "quartermaster-cli: mod.ini: not a stats file: it holds NUL bytes, as a binary file "
                "does; nothing was written.\n"},
    NotStatsRow{"Csv", "page,unit,field,value\nVehicles,APC,Speed,1\n",
                "quartermaster-cli: mod.ini: not a stats file but CSV; import takes what export "
                "writes without --csv; nothing was written.\n"},
    NotStatsRow{"Latin1", "; caf\xE9\n[Vehicles: APC]\nSpeed = 1\n",
                "quartermaster-cli: mod.ini: not a stats file: it is not UTF-8 text; nothing was "
                "written.\n"},
    NotStatsRow{"OverTheCap", std::string(1024 * 1024 + 1, ';'),
                "quartermaster-cli: mod.ini: is larger than a stats file can be (at most 1 MiB); "
                "nothing was written.\n"},
    NotStatsRow{"TwentyErrors", badLines(20),
                firstErrors(20) + "quartermaster-cli: mod.ini: 20 errors; nothing was written.\n"},
    NotStatsRow{"TwentyFiveErrors", badLines(25),
                firstErrors(20) + "\xE2\x80\xA6 and 5 more errors\n"
                "quartermaster-cli: mod.ini: 25 errors; nothing was written.\n"}),
    qmtest::RowName());
// clang-format on

} // namespace

namespace {

class ImportOfOtherInput : public GameDirTest {};

// Standard input is read as it always was, but checked and capped as a file is.
TEST_F(ImportOfOtherInput, standardInputIsCheckedAsAFileIs) {
    const auto before = gameBytes();
    RunResult result = run({"import", "-"}, std::string(1024 * 1024 + 1, ';'));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quartermaster-cli: (standard input): is larger than a stats file can be "
                          "(at most 1 MiB); nothing was written.\n");
    // The explicit length keeps the two NUL bytes, which a conversion from the bare literal would
    // drop.
    result = run({"import", "-"}, std::string("MZ\0\0", 4));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "quartermaster-cli: (standard input): not a stats file: it holds NUL "
                          "bytes, as a binary file does; nothing was written.\n");
    EXPECT_EQ(gameBytes(), before);
    EXPECT_FALSE(std::filesystem::exists(backupPath()));
}

#ifndef _WIN32

// A named pipe with no writer once froze import, waiting for one.
TEST_F(ImportOfOtherInput, aNamedPipeIsRefusedAtOnce) {
    const auto before = gameBytes();
    // Mode 0600 lets the user running the test open the pipe, so a refusal comes from the kind of
    // file and not from its permissions. Nothing ever writes to it: if import opened it in the
    // ordinary blocking way, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo((dir() / "pipe.ini").c_str(), 0600), 0);
    const RunResult result = run({"import", "pipe.ini"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "quartermaster-cli: pipe.ini: is not a regular file; nothing was written.\n");
    EXPECT_EQ(gameBytes(), before);
}

#endif

} // namespace
