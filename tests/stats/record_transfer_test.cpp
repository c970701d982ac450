// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "failure_of.h"
#include "game_dir.h"
#include "gamefile/file_error.h"
#include "gamefile/game_file.h"
#include "gamefile/platform.h"
#include "memory_page.h"
#include "row_name.h"
#include "stats/category.h"
#include "stats/range_error.h"
#include "stats/record_transfer.h"

using namespace qm::stats;
using Strings = std::vector<std::string>;

namespace {

using qmtest::PrintTo;

// A small category with every kind of field and every width, limit and presence rule:
// "Scout" and "Tank" differ in which numbers are words, "Wall" lacks most fields.
constexpr UnitSet kWall = units({2});
// The position here is the unit number that units({...}) refers to, so kWall = units({2}) means
// "Wall". Reordering the names would change every width and presence rule below.
constexpr std::string_view kUnits[] = {"Scout", "Tank", "Wall"};
// clang-format off
constexpr Field kFields[] = {
    {.name = "Speed", .kind = FieldKind::Number, .controls = {"Speed"}, .label = "SpeedLabel"},
    {.name = "Armour", .kind = FieldKind::Armour, .controls = {"Armour"},
     .label = "ArmourLabel", .absentFor = kWall},
    {.name = "Weapon", .kind = FieldKind::Weapon, .controls = {"Weapon"},
     .label = "WeaponLabel", .absentFor = kWall},
    {.name = "Side", .kind = FieldKind::Side, .controls = {"Gdi", "Nod"}, .absentFor = kWall},
    {.name = "Power", .kind = FieldKind::Number, .controls = {"Power"}, .label = "PowerLabel",
     .wordFor = units({1}), .limit = LimitRule::BeforeLoad, .limitKeptFor = kWall,
     .absentFor = kWall},
    {.name = "Storage", .kind = FieldKind::Number, .controls = {"Storage"},
     .label = "StorageLabel", .wordFor = units({0}), .limit = LimitRule::BeforeLoad},
    {.name = "Cost", .kind = FieldKind::Number, .controls = {"Cost"}, .label = "CostLabel",
     .wordFor = units({0, 1}), .limit = LimitRule::AtField},
    {.name = "Type", .kind = FieldKind::Construction, .controls = {"Type"}, .label = "TypeLabel",
     .absentFor = kWall},
    {.name = "Buildable", .kind = FieldKind::Flag, .controls = {"Buildable"}},
    {.name = "Landable", .kind = FieldKind::InvertedFlag, .controls = {"Landable"},
     .absentFor = kWall},
    {.name = "Tech", .kind = FieldKind::Number, .controls = {"Tech"}, .label = "TechLabel"},
};
// One row of 11 per unit, in the order of kFields; 0 stands for an absent field. Some bytes belong
// to no field: Scout's Storage is a word at 1005 and 1006, and Cost starts at 1008, leaving 1007
// free. The tests put marker bytes in such gaps or check that a save leaves them alone.
constexpr std::int32_t kOffsets[] = {
    1000, 1001, 1002, 1003, 1004, 1005, 1008, 1011, 1012, 1013, 1014, // Scout
    2000, 2001, 2002, 2003, 2004, 2007, 2008, 2011, 2012, 2013, 2014, // Tank
    3000, 0,    0,    0,    0,    3002, 3004, 0,    3006, 0,    3008, // Wall
};
// clang-format on
const Category kTestCategory{.page = "Page",
                             .caption = "Test",
                             .chooser = "Chooser",
                             .saveMessage = "Saved",
                             .units = kUnits,
                             .fields = kFields,
                             .offsets = kOffsets,
                             .readingOrder = {}};

// These must match the positions in kUnits and the numbers given to units({...}) in kFields.
constexpr int kScout = 0;
constexpr int kTank = 1;
constexpr int kWallUnit = 2;

// The controls and labels of the fields marked absentFor = kWall. Side brings two boxes and no
// label, and Landable has no label either. A field added to kFields needs its controls here or in
// kOnEveryUnit, or its enabling goes unchecked.
const std::string kAbsentFromWalls[] = {"Armour", "ArmourLabel", "Weapon",  "WeaponLabel",
                                        "Gdi",    "Nod",         "Power",   "PowerLabel",
                                        "Type",   "TypeLabel",   "Landable"};
const std::string kOnEveryUnit[] = {"Speed",     "SpeedLabel", "Storage", "StorageLabel", "Cost",
                                    "CostLabel", "Buildable",  "Tech",    "TechLabel"};

// The page in memory, recording what changed it and which controls a save looked at.
class FakePage final : public qmtest::MemoryPage {
public:
    FakePage() : MemoryPage(kTestCategory) {}

    std::vector<std::string> calls;         // what changed the page, in order
    // Mutable because the getters that fill it are const.
    mutable std::vector<std::string> reads; // which controls a save looked at

    void setNumber(std::string_view control, int value) override {
        // Noted before the base class acts, so the log keeps the number asked for even when the
        // page's limit cuts it: "number Cost 31000" may leave 30000 in the control.
        note("number", control, value);
        MemoryPage::setNumber(control, value);
    }
    std::optional<std::int32_t> number(std::string_view control) const override {
        reads.emplace_back(control);
        return MemoryPage::number(control);
    }
    void setLimit(std::string_view control, int limit) override {
        note("limit", control, limit);
        MemoryPage::setLimit(control, limit);
    }
    void selectEntry(std::string_view control, int index) override {
        note("entry", control, index);
        MemoryPage::selectEntry(control, index);
    }
    int selectedEntry(std::string_view control) const override {
        reads.emplace_back(control);
        return MemoryPage::selectedEntry(control);
    }
    void setChecked(std::string_view control, bool checked) override {
        note("checked", control, checked ? 1 : 0);
        MemoryPage::setChecked(control, checked);
    }
    bool isChecked(std::string_view control) const override {
        reads.emplace_back(control);
        return MemoryPage::isChecked(control);
    }

    // The calls that start with `prefix`, in order.
    std::vector<std::string> callsStartingWith(std::string_view prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.starts_with(prefix))
                found.push_back(call);
        return found;
    }

private:
    // Joins the parts with single spaces, as in "limit Cost 30000". The expected lists compare
    // these strings exactly, so a change of format breaks them.
    void note(const char* what, std::string_view control, int value) {
        calls.push_back(std::string(what) + " " + std::string(control) + " " +
                        std::to_string(value));
    }
};

// The game file of a temporary game folder, open.
struct OpenGame {
    OpenGame() { file.open(); }
    // Must stay above file: members are built in this order, and the file's path comes from the
    // folder. Destruction runs the other way, so the file object goes before its folder.
    qmtest::GameDir dir;
    qm::GameFile file{qmtest::apiPath(dir.gamePath())};
};

// SAVE as the editor makes it: every value checked first (RangeError), then all of them put
// into the file's bytes at once (the editor does it through its document's one rewrite).
void save(std::span<const std::int32_t> row, OpenGame& game, const FakePage& page) {
    // Runs before the file's bytes are fetched, so a RangeError leaves this function with nothing
    // written.
    const auto encoded = encodeRecord(kTestCategory, page);
    // A copy of the whole file. The encoded values go into the copy, which is then written back
    // from offset 0.
    auto bytes = game.dir.gameBytes();
    putEncodedRecord(bytes, row, encoded);
    game.dir.setBytesAt(0, std::vector<int>(bytes.begin(), bytes.end()));
}

void patch(qmtest::Bytes& bytes, std::size_t offset, std::initializer_list<int> values) {
    // Each value goes one byte further on; at() throws if the offset runs past the end.
    for (int value : values)
        bytes.at(offset++) = static_cast<std::uint8_t>(value);
}

// A page for "Scout" whose every value fits.
void fillScout(FakePage& page) {
    page.unit = kScout;
    // The values sit where the encoding matters: 255 is the most a byte holds, and -5 needs a
    // signed word. They go straight into the page's maps, so they are neither logged as calls nor
    // cut by a limit.
    page.numbers = {{"Speed", 200}, {"Power", 255}, {"Storage", -5}, {"Cost", 30000}, {"Tech", 0}};
    // Armour -1 is savable and becomes 0, unlike -1 in Weapon or Type, which makes the save throw.
    // Weapon 25 becomes 255 and Type 4 becomes 8.
    page.entries = {{"Armour", -1}, {"Weapon", 25}, {"Type", 4}};
    page.checks = {{"Gdi", true}, {"Nod", false}, {"Buildable", true}, {"Landable", true}};
}

class RecordTransferTest : public testing::Test {
protected:
    // Faults belong to qm::os and not to the test object, so they are cleared here to keep one
    // test from affecting the next.
    void TearDown() override { qm::os::clearFaults(); }
};

// Adds a row parameter to the fixture while keeping its TearDown. Each table below names its own
// alias, which TEST_P takes as the suite name.
template <typename Row>
class RecordTransferTable : public RecordTransferTest, public testing::WithParamInterface<Row> {};

TEST_F(RecordTransferTest, loadSetsEveryFieldInFieldOrder) {
    OpenGame game;
    // The first 0xEE falls on 1007 and the second on 1010, the free bytes after the two words.
    // 0x2C, 0x01 is 0x012C = 300 and 0x10, 0x27 is 0x2710 = 10000.
    game.dir.setBytesAt(1000,
                        {12, 3, 255, 250, 40, 0x2C, 0x01, 0xEE, 0x10, 0x27, 0xEE, 6, 2, 0, 7});
    FakePage page;
    page.unit = kScout;
    loadRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
    // The whole list is compared, so order and extra calls count. Armour byte 3 selects entry 2,
    // 250 ticks Nod, Buildable's 2 counts as ticked, and Landable's 0 ticks its inverted box. Only
    // Cost sets a limit here: the limits of Power and Storage belong to applyLimitsBeforeLoad.
    EXPECT_EQ(page.calls, Strings({
                              "number Speed 12",
                              "entry Armour 2",
                              "entry Weapon 25",
                              "checked Gdi 0",
                              "checked Nod 1",
                              "number Power 40",
                              "number Storage 300",
                              "limit Cost 30000",
                              "number Cost 10000",
                              "entry Type 3",
                              "checked Buildable 1",
                              "checked Landable 1",
                              "number Tech 7",
                          }));
}

// Words are little-endian and signed; bytes are unsigned.
struct WordRow {
    const char* name;
    // The byte at the lower offset. With low 0xFB and high 0xFF the word is 0xFFFB = 65531, which
    // read as signed is 65531 - 65536 = -5.
    int low;
    int high;
    int value;
};
using WordsRoundTrip = RecordTransferTable<WordRow>;

TEST_P(WordsRoundTrip, throughLoadAndSave) {
    const WordRow& row = GetParam();
    OpenGame game;
    game.dir.setBytesAt(1005, {row.low, row.high}); // Scout's Storage, a word without a limit
    game.dir.setBytesAt(1000, {0xFF});              // Speed, a byte
    FakePage page;
    page.unit = kScout;
    loadRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
    EXPECT_EQ(page.numbers.at("Storage"), row.value);
    // A signed read of 0xFF would show -1.
    EXPECT_EQ(page.numbers.at("Speed"), 255);

    // Replaces what was loaded from the rest of the record, which need not be savable. It also
    // sets Storage to -5, so the row's value has to be put in afterwards.
    fillScout(page);
    page.numbers["Storage"] = row.value;
    // Clears the word first, so that bytes left from the load cannot pass for a written value.
    game.dir.setBytesAt(1005, {0, 0});
    save(kTestCategory.row(kScout), game, page);
    EXPECT_EQ(game.dir.bytesAt(1005, 2), std::vector<int>({row.low, row.high}));
}

INSTANTIATE_TEST_SUITE_P(RecordTransfer, WordsRoundTrip,
                         testing::Values(WordRow{"300", 0x2C, 0x01, 300},
                                         WordRow{"32767", 0xFF, 0x7F, 32767},
                                         WordRow{"-32768", 0x00, 0x80, -32768},
                                         WordRow{"-1", 0xFF, 0xFF, -1},
                                         WordRow{"-5", 0xFB, 0xFF, -5}),
                         qmtest::RowName());

// A stored 25 is the index of "None" as well, so saving what its load shows writes 255.
TEST_F(RecordTransferTest, weaponByte25LoadsAsNoneAndIsSavedAs255) {
    OpenGame game;
    // The other bytes must load as values that can be saved, since one bad field would make the
    // save throw before the weapon byte is written.
    game.dir.setBytesAt(1000, {12, 3, 25, 249, 40, 0, 0, 0, 0, 0, 0, 2, 1, 0, 7});
    FakePage page;
    page.unit = kScout;
    loadRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
    EXPECT_EQ(page.entries.at("Weapon"), 25);
    save(kTestCategory.row(kScout), game, page);
    EXPECT_EQ(game.dir.bytesAt(1002, 1), std::vector<int>{255});
}

TEST_F(RecordTransferTest, saveWritesEveryFieldAtItsOffset) {
    OpenGame game;
    // The whole file is the yardstick: only the patched bytes may differ, so a write into a gap or
    // another unit's record fails as well.
    qmtest::Bytes expected = game.dir.gameBytes();
    FakePage page;
    fillScout(page);
    save(kTestCategory.row(kScout), game, page);
    // In field order: Speed 200, Armour -1 as 0, Weapon 25 as 255, Gdi as 249, Power 255, and
    // Storage -5 as 0xFFFB with the low byte first.
    patch(expected, 1000, {200, 0, 255, 249, 255, 0xFB, 0xFF});
    // Cost 30000 is 0x7530. Byte 1007 before it and 1010 after it are left unpatched and must keep
    // their old contents.
    patch(expected, 1008, {0x30, 0x75});
    // Type 4 is saved as 8, the ticked Buildable as 1, the ticked Landable as 0 because it is
    // inverted, and Tech as 0.
    patch(expected, 1011, {8, 1, 0, 0});
    EXPECT_EQ(game.dir.gameBytes(), expected);

    // The same controls for "Tank": Power becomes a word, Storage a byte.
    page.unit = kTank;
    // 300 would be refused for Scout, where Power is a byte. Storage has to change for the
    // opposite reason: its -5 fits a word but not Tank's byte.
    page.numbers["Power"] = 300;
    page.numbers["Storage"] = 200;
    save(kTestCategory.row(kTank), game, page);
    patch(expected, 2000, {200, 0, 255, 249, 0x2C, 0x01});
    patch(expected, 2007, {200, 0x30, 0x75});
    patch(expected, 2011, {8, 1, 0, 0});
    // Still includes the patches for Scout, so saving Tank must leave Scout's record as the first
    // save wrote it.
    EXPECT_EQ(game.dir.gameBytes(), expected);
}

// Whatever field fails, and however late in the row, the file is left as it was.
struct FailingFieldRow {
    const char* name;
    const char* control;
    bool number; // a numeric control, else a code list
    bool parses; // false: the numeric text is not a number
    // The number typed or the entry selected. It goes unused when parses is false, as the control
    // then holds no number at all.
    int value;
};
using FailingFieldWritesNothing = RecordTransferTable<FailingFieldRow>;

TEST_P(FailingFieldWritesNothing, atAnyPlaceInTheRow) {
    const FailingFieldRow& row = GetParam();
    OpenGame game;
    const qmtest::Bytes before = game.dir.gameBytes();
    FakePage page;
    // Starts from a page that saves without error, so the one control changed below is the only
    // possible cause of the throw.
    fillScout(page);
    if (!row.number)
        page.entries[row.control] = row.value;
    else if (row.parses)
        page.numbers[row.control] = row.value;
    else
        page.numbers[row.control] = std::nullopt;
    EXPECT_THROW(save(kTestCategory.row(kScout), game, page), RangeError);
    EXPECT_EQ(game.dir.gameBytes(), before);
}

// Values just past a width are refused: 256 for a byte, 32768 and -32769 for a signed word. The
// rows for Tech fail at the last field, after all the others have encoded, which would expose a
// save that writes as it goes. Armour has no row because its -1 is a valid "nothing selected",
// saved as 0.
INSTANTIATE_TEST_SUITE_P(
    RecordTransfer, FailingFieldWritesNothing,
    testing::Values(FailingFieldRow{"Speed 256", "Speed", true, true, 256},
                    FailingFieldRow{"Speed -1", "Speed", true, true, -1},
                    FailingFieldRow{"Speed not a number", "Speed", true, false, 0},
                    FailingFieldRow{"Weapon without selection", "Weapon", false, true, -1},
                    FailingFieldRow{"Power a byte here", "Power", true, true, 256},
                    FailingFieldRow{"Storage 32768", "Storage", true, true, 32768},
                    FailingFieldRow{"Storage -32769", "Storage", true, true, -32769},
                    FailingFieldRow{"Cost 40000", "Cost", true, true, 40000},
                    FailingFieldRow{"Type without selection", "Type", false, true, -1},
                    FailingFieldRow{"last field, Tech 256", "Tech", true, true, 256},
                    FailingFieldRow{"last field, Tech not a number", "Tech", true, false, 0}),
    qmtest::RowName());

struct LimitsRow {
    const char* name;
    int unit;
    int power;
    int storage;
};
using LimitsBeforeLoad = RecordTransferTable<LimitsRow>;

TEST_P(LimitsBeforeLoad, followTheUnitsWidths) {
    const LimitsRow& row = GetParam();
    FakePage page;
    // 1234 is a marker that neither width gives as a limit, so a control that still has it was not
    // changed.
    page.limits = {{"Speed", 1234}, {"Power", 1234}, {"Storage", 1234}, {"Cost", 1234}};
    applyLimitsBeforeLoad(kTestCategory, row.unit, page);
    EXPECT_EQ(page.limitOf("Power"), row.power);
    EXPECT_EQ(page.limitOf("Storage"), row.storage);
    // A fixed limit, and one the load sets itself, are not touched here.
    EXPECT_EQ(page.limitOf("Speed"), 1234);
    EXPECT_EQ(page.limitOf("Cost"), 1234);
    // Checks the calls as well as the result: for the wall, Power's limit must not be set at all,
    // not even to the value it already has.
    EXPECT_EQ(page.callsStartingWith("limit Power").empty(), row.unit == kWallUnit);
}

// A byte gives 255 and a word 30000. Scout has Power as a byte and Storage as a word, and Tank has
// them the other way round. For the wall Storage is a byte, while limitKeptFor leaves Power's
// limit alone.
INSTANTIATE_TEST_SUITE_P(
    RecordTransfer, LimitsBeforeLoad,
    testing::Values(LimitsRow{"Scout", kScout, 255, 30000}, LimitsRow{"Tank", kTank, 30000, 255},
                    LimitsRow{"Wall keeps Power's limit", kWallUnit, 1234, 255}),
    qmtest::RowName());

struct LimitAtFieldRow {
    const char* name;
    int unit;
    // Where the test puts its two bytes; it must equal the unit's Cost entry in kOffsets.
    int costOffset;
    int limit;
    // What the control holds after the load, which differs from the number passed to it when the
    // limit cuts it.
    int shown;
};
using LimitSetAtTheFieldBeforeItsValue = RecordTransferTable<LimitAtFieldRow>;

TEST_P(LimitSetAtTheFieldBeforeItsValue, inLoadOrder) {
    const LimitAtFieldRow& row = GetParam();
    OpenGame game;
    game.dir.setBytesAt(row.costOffset, {0x18, 0x79});
    FakePage page;
    page.unit = row.unit;
    loadRecord(kTestCategory, kTestCategory.row(row.unit), game.file, page);
    const std::string setLimit = "limit Cost " + std::to_string(row.limit);
    // Exactly one limit is set during a load, even though Power and Storage have limit rules too.
    EXPECT_EQ(page.callsStartingWith("limit "), Strings({setLimit}));
    const auto at = std::find(page.calls.begin(), page.calls.end(), setLimit);
    // The checks below look at the calls on both sides of this one, so it must be neither missing
    // nor first; the next line rules out last.
    ASSERT_TRUE(at != page.calls.end() && at != page.calls.begin());
    ASSERT_TRUE(at + 1 != page.calls.end());
    EXPECT_TRUE((at - 1)->starts_with("number Storage")) << testing::PrintToString(page.calls);
    // The limit has to come just before the number, because the page cuts a number to the limit it
    // has at that moment. With 255 left over from a wall, a word of 10000 would show as 255. The
    // load itself passes the full 31000 and leaves the cutting to the page.
    EXPECT_EQ(*(at + 1), "number Cost " + std::to_string(row.unit == kScout ? 31000 : 0x18));
    EXPECT_EQ(page.numbers.at("Cost"), row.shown);
}

// 31000 stored as a word; the wall reads only its low byte, 0x18.
INSTANTIATE_TEST_SUITE_P(RecordTransfer, LimitSetAtTheFieldBeforeItsValue,
                         testing::Values(LimitAtFieldRow{"word", kScout, 1008, 30000, 30000},
                                         LimitAtFieldRow{"byte", kWallUnit, 3004, 255, 0x18}),
                         qmtest::RowName());

// A wall's absent fields are read from the file's first byte and decoded by their kind.
struct AbsentFieldsRow {
    const char* name;
    int firstByte;
    int armour;
    int weapon;
    int type;
    bool landable;
};
using AbsentFieldsReadFromOffsetZero = RecordTransferTable<AbsentFieldsRow>;

TEST_P(AbsentFieldsReadFromOffsetZero, andAreDisabled) {
    const AbsentFieldsRow& row = GetParam();
    OpenGame game;
    // An absent field's offset is 0, so this single byte is what all of the wall's absent fields
    // read.
    game.dir.setBytesAt(0, {row.firstByte});
    // From 3000 on, each present field is followed by a 0xEE that belongs to no field. If Storage
    // were read as a word by mistake, it would take 200 and 0xEE together and not show 200.
    game.dir.setBytesAt(3000, {9, 0xEE, 200, 0xEE, 150, 0xEE, 1, 0xEE, 50});
    FakePage page;
    page.unit = kWallUnit;
    // Set before the load so that the checks can tell a control left alone from one that was
    // cleared.
    page.checks = {{"Gdi", true}, {"Nod", false}};
    page.entries = {{"Type", 1}};
    page.limits = {{"Power", 30000}};
    loadRecord(kTestCategory, kTestCategory.row(kWallUnit), game.file, page);

    EXPECT_EQ(page.entries.at("Armour"), row.armour);
    EXPECT_EQ(page.entries.at("Weapon"), row.weapon);
    EXPECT_EQ(page.entries.at("Type"), row.type);
    // An absent Power is still a plain number, read as one byte, so it shows the first byte
    // unchanged.
    EXPECT_EQ(page.numbers.at("Power"), row.firstByte);
    EXPECT_EQ(page.checks.at("Landable"), row.landable);
    // No side code among these bytes: the boxes stay as they were.
    EXPECT_TRUE(page.callsStartingWith("checked Gdi").empty());
    EXPECT_EQ(page.checks.at("Gdi"), true);
    EXPECT_EQ(page.checks.at("Nod"), false);
    // The present fields come from the wall's own offsets, numbers as bytes.
    EXPECT_EQ(page.numbers.at("Speed"), 9);
    EXPECT_EQ(page.numbers.at("Storage"), 200);
    EXPECT_EQ(page.numbers.at("Cost"), 150);
    EXPECT_EQ(page.checks.at("Buildable"), true);
    EXPECT_EQ(page.numbers.at("Tech"), 50);

    // Values were loaded into these controls all the same; being absent only disables them, along
    // with their labels.
    for (const std::string& control : kAbsentFromWalls) {
        EXPECT_FALSE(page.isEnabled(control)) << control;
    }
    for (const std::string& control : kOnEveryUnit) {
        EXPECT_TRUE(page.isEnabled(control)) << control;
    }

    // The same page then loads a unit that has every field: what the wall disabled must be enabled
    // again.
    page.unit = kScout;
    loadRecord(kTestCategory, kTestCategory.row(kScout), game.file, page);
    for (const std::string& control : kAbsentFromWalls) {
        EXPECT_TRUE(page.isEnabled(control)) << control;
    }
    for (const std::string& control : kOnEveryUnit) {
        EXPECT_TRUE(page.isEnabled(control)) << control;
    }
}

// A first byte of 4 selects Armour 3, Weapon 4 and Type 2, and unticks Landable because it is not
// 0. With 0, Armour has no selection, Weapon and Type take entry 0, and Landable is ticked. With
// 77, Armour and Weapon end without a selection, while Type is expected at 1, the entry it had
// before the load.
INSTANTIATE_TEST_SUITE_P(RecordTransfer, AbsentFieldsReadFromOffsetZero,
                         testing::Values(AbsentFieldsRow{"77", 77, -1, -1, 1, false},
                                         AbsentFieldsRow{"4", 4, 3, 4, 2, false},
                                         AbsentFieldsRow{"0", 0, -1, 0, 0, true}),
                         qmtest::RowName());

TEST_F(RecordTransferTest, wallSaveWritesOnlyItsOwnFields) {
    OpenGame game;
    qmtest::Bytes expected = game.dir.gameBytes();
    FakePage page;
    page.unit = kWallUnit;
    // The absent fields hold values that could not be saved; they must not be read.
    page.numbers = {
        {"Speed", 9}, {"Storage", 250}, {"Cost", 255}, {"Tech", 99}, {"Power", std::nullopt}};
    page.entries = {{"Armour", 300}, {"Weapon", -1}, {"Type", -1}};
    page.checks = {{"Buildable", false}, {"Landable", true}, {"Gdi", true}};
    save(kTestCategory.row(kWallUnit), game, page);
    // Five single bytes are all that a wall's save may change. The file's first byte, which the
    // absent fields' offset of 0 points to, must stay as it was.
    patch(expected, 3000, {9});
    patch(expected, 3002, {250});
    patch(expected, 3004, {255});
    patch(expected, 3006, {0});
    patch(expected, 3008, {99});
    EXPECT_EQ(game.dir.gameBytes(), expected);
    // An exact list in field order. It shows that the save skips absent fields before asking the
    // page for their values, Side's boxes included.
    EXPECT_EQ(page.reads, Strings({"Speed", "Storage", "Cost", "Buildable", "Tech"}));

    // A wall's Cost is a byte.
    page.numbers["Cost"] = 256;
    EXPECT_THROW(save(kTestCategory.row(kWallUnit), game, page), RangeError);
    // Expected still holds the first save, so the refused one must neither add to it nor undo it.
    EXPECT_EQ(game.dir.gameBytes(), expected);
}

TEST_F(RecordTransferTest, aReadPastTheEndStopsTheLoad) {
    OpenGame game;
    const qmtest::Bytes before = game.dir.gameBytes();
    FakePage page;
    fillScout(page);
    page.calls.clear();

    // A byte read at the end of the file finds nothing.
    std::array<std::int32_t, 11> pastTheEnd{};
    // The size is the first offset past the last byte, so the smallest possible overrun is tested.
    pastTheEnd.fill(static_cast<std::int32_t>(before.size()));
    const auto atEnd =
        qmtest::failureOf([&] { loadRecord(kTestCategory, pastTheEnd, game.file, page); });
    // Ends the test if the load succeeded, as the next line dereferences the result.
    ASSERT_TRUE(atEnd) << "no failure";
    EXPECT_EQ(atEnd->code(), 100);
    // The very first field already fails to read, and the load must stop there without having
    // changed any control.
    EXPECT_TRUE(page.calls.empty());
}

} // namespace
