// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// export: every field of every unit, as text worked out from the tables and from bytes
// set at known offsets.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli_fixture.h"
#include "stats/categories.h"
#include "stats/value_text.h"
#include "statsfile/stats_writer.h"

using namespace qm::stats;

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;
using Sections = std::vector<std::pair<std::string, Lines>>;

// A plain reading of the export, independent of the program's own reader.
Sections sectionsOf(const std::string& text) {
    // Blank lines and lines starting with ";" are dropped, a "[...]" line opens a new section, and
    // each other line is added to the section opened last. Sections and fields stay in file order,
    // with duplicates kept, so comparing two results also compares their order.
    Sections sections;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[') {
            // The length less 2 leaves out both brackets: "[Vehicles: APC]" has 15 characters, and
            // the 13 from index 1 are "Vehicles: APC".
            sections.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        // A line without " = ", or one before the first header, throws. That fails the test
        // instead of letting a malformed export pass with the line left out.
        const auto equals = line.find(" = ");
        if (equals == std::string::npos || sections.empty())
            throw std::runtime_error("unexpected line: " + line);
        // The split is at the first " = ", so a value may hold another one. In "Cost = 300" it is
        // at index 4, and the value starts at 4 + 3 = 7.
        sections.back().second.push_back({line.substr(0, equals), line.substr(equals + 3)});
    }
    return sections;
}

std::string valueIn(const Sections& sections, const std::string& section, const std::string& key) {
    // The first match wins. A section or field that is not there gives "(missing)", which then
    // shows up in the failed comparison instead of ending the test with an exception.
    for (const auto& [name, lines] : sections)
        if (name == section)
            for (const auto& [field, value] : lines)
                if (field == key)
                    return value;
    return "(missing)";
}

class ExportTest : public GameDirTest {};

TEST_F(ExportTest, writesEveryPresentFieldOfEveryUnitAsTheTablesSay) {
    const auto bytes = gameBytes();
    const RunResult result = run({"export"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The program's name is on a ";" line, which sectionsOf drops, so it has to be checked on the
    // raw text.
    EXPECT_TRUE(result.out.starts_with("; quartermaster-cli ")) << result.out.substr(0, 80);

    Sections expected;
    for (const Category* category : allCategories()) {
        // Units are numbered from 0 and the first number hasUnit refuses ends the category, so
        // nothing here depends on how many units there are.
        for (int unit = 0; category->hasUnit(unit); ++unit) {
            Lines lines;
            // row holds a file offset for each field, under the same index as category->fields.
            // The reading order changes only the sequence in which f takes its values.
            const auto row = category->row(unit);
            // As the page reads, whatever the field order.
            for (const std::size_t f : fieldsInReadingOrder(*category)) {
                const Field& field = category->fields[f];
                // This must come before row[f] is used: a field the unit does not have is left out
                // of its section and has no offset to read.
                if (!isPresent(field, unit))
                    continue;
                const auto at = static_cast<std::size_t>(row[f]);
                // A word is stored low byte first: 44, 1 reads as 44 + 1 * 256 = 300. The second
                // byte is touched only for a word, since after a single-byte field it belongs to
                // something else.
                const std::uint16_t stored =
                    isWord(field, unit)
                        ? static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8))
                        : bytes[at];
                lines.push_back({std::string(field.name), valueText(field, unit, stored)});
            }
            expected.push_back({std::string(category->caption) + ": " +
                                    std::string(category->units[static_cast<std::size_t>(unit)]),
                                lines});
        }
    }
    // The nested vectors compare element by element, so a missing, extra, renamed or misplaced
    // section or field fails here, not just a wrong value.
    EXPECT_EQ(sectionsOf(result.out), expected);
}

// One row of the table below: the bytes are put at an absolute offset in the game file, and text
// is what the export must then show for that field. Offsets and texts are literals, so a mistake
// in the program's tables cannot hide by appearing on both sides.
struct KnownByte {
    const char* section;
    const char* field;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    const char* text;
};

// GoogleTest prints a parameter through this operator, so a failing row is named by its section
// and field instead of dumped as raw bytes.
std::ostream& operator<<(std::ostream& out, const KnownByte& k) {
    return out << k.section << " / " << k.field;
}

class ExportKnownBytesTest : public GameDirTest, public ::testing::WithParamInterface<KnownByte> {};

TEST_P(ExportKnownBytesTest, showsTheBytesAtTheFieldsOffset) {
    const KnownByte& k = GetParam();
    auto bytes = gameBytes();
    // The copy overwrites in place, so the file keeps its size. Rows with two bytes also show a
    // field's width and sign: 0xFB, 0xFF is the word 65531, shown as 65531 - 65536 = -5, while
    // 200, 0xFF at a single-byte field shows 200 and the second byte is ignored.
    std::copy(k.bytes.begin(), k.bytes.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(k.offset));
    setGameBytes(bytes);
    const RunResult result = run({"export"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(valueIn(sectionsOf(result.out), k.section, k.field), k.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PerFieldKind, ExportKnownBytesTest, ::testing::Values(
    KnownByte{"Vehicles: Mammoth Tank", "Cost", 683928, {44, 1}, "300"},
    KnownByte{"Vehicles: Light Tank", "Hit Points", 683687, {0xFB, 0xFF}, "-5"},
    KnownByte{"Vehicles: Stealth Tank", "Hit Points", 683566, {200, 0xFF}, "200"},
    KnownByte{"Infantry: Minigunner", "Cost", 256149, {255, 9}, "255"},
    KnownByte{"Infantry: Grenadier", "Cost", 256225, {0x30, 0x75}, "30000"},
    KnownByte{"Vehicles: APC", "Armour", 685272, {0}, "#0"},
    KnownByte{"Vehicles: APC", "Armour", 685272, {4}, "Level 4"},
    KnownByte{"Vehicles: Light Tank", "Primary Weapon", 683667, {200}, "#200"},
    KnownByte{"Vehicles: Light Tank", "Secondary Weapon", 683665, {255}, "None"},
    KnownByte{"Naval Units: GunBoat", "Primary Weapon", 685403, {26}, "#26"},
    KnownByte{"Naval Units: GunBoat", "Secondary Weapon", 685401, {26}, "#26"},
    KnownByte{"Infantry: Commando", "Side", 256627, {7}, "#7"},
    KnownByte{"Infantry: Commando", "Side", 256627, {250}, "NOD"},
    KnownByte{"Buildings: Helipad", "Construction Type", 41556, {3}, "#3"},
    KnownByte{"Buildings: Helipad", "Construction Type", 41556, {6}, "Helicopters"},
    KnownByte{"Vehicles: APC", "Buildable", 685321, {1}, "yes"},
    KnownByte{"Vehicles: APC", "Buildable", 685321, {2}, "#2"},
    KnownByte{"Vehicles: APC", "Buildable", 685321, {0}, "no"},
    KnownByte{"Air Units: Orca", "Buildable", 2462, {2}, "#2"},
    KnownByte{"Air Units: Orca", "Buildable", 2462, {1}, "yes"},
    KnownByte{"Air Units: Orca", "Landable", 2486, {0}, "yes"},
    KnownByte{"Air Units: Orca", "Landable", 2486, {1}, "no"},
    KnownByte{"Air Units: Orca", "Landable", 2486, {2}, "#2"},
    KnownByte{"Buildings: Sandbag", "Cost", 47783, {77}, "77"}));
// clang-format on

TEST_F(ExportTest, leavesOutTheFieldsAWallHasNoOffsetFor) {
    const RunResult result = run({"export"});
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* wall :
         {"Buildings: Sandbag", "Buildings: Fence", "Buildings: Concrete Wall"}) {
        // Declared anew for each wall, so a wall that is absent from the export leaves the list
        // empty and fails, instead of passing on the previous wall's fields.
        Lines fields;
        for (const auto& [name, lines] : sectionsOf(result.out))
            if (name == wall)
                fields = lines;
        std::vector<std::string> names;
        for (const auto& line : fields)
            names.push_back(line.first);
        // The order counts here too: these four names must come in this sequence and with nothing
        // between them.
        EXPECT_EQ(names,
                  (std::vector<std::string>{"Buildable", "Cost", "Build Level", "Hit Points"}))
            << wall;
    }
}

TEST_F(ExportTest, csvHasARowPerUnitAndFieldWithTheSameTexts) {
    // Fixes one value as 44 + 256 = 300, for the literal row looked up at the end.
    setBytesAt(683928, {44, 1});
    const RunResult ini = run({"export"});
    const RunResult csv = run({"export", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;

    std::vector<std::string> expected{"page,unit,field,value"};
    for (const auto& [section, lines] : sectionsOf(ini.out)) {
        // The first ": " parts page from unit: in "Vehicles: Mammoth Tank" it is at 8, so the page
        // is characters 0 to 7 and the unit starts at 10.
        const auto colon = section.find(": ");
        // The expected rows are joined without quoting, which holds only while no page, unit,
        // field or value contains a comma, a quote or a line break.
        for (const auto& [field, value] : lines)
            expected.push_back(section.substr(0, colon) + "," + section.substr(colon + 2) + "," +
                               field + "," + value);
    }
    std::vector<std::string> rows;
    std::istringstream in(csv.out);
    for (std::string row; std::getline(in, row);)
        rows.push_back(row);
    EXPECT_EQ(rows, expected);
    // The line breaks on both sides make this match a whole row, and it does not rely on the other
    // export being right.
    EXPECT_NE(csv.out.find("\nVehicles,Mammoth Tank,Cost,300\n"), std::string::npos);
}

TEST(CsvQuotingTest, quotesOnlyWhatRfc4180Requires) {
    // An apostrophe needs no quoting. A comma, a double quote or a line break puts the whole text
    // in quotes, and each quote inside is doubled.
    EXPECT_EQ(qm::statsfile::csvQuoted("Sniper's Rifle"), "Sniper's Rifle");
    EXPECT_EQ(qm::statsfile::csvQuoted("a,b"), "\"a,b\"");
    EXPECT_EQ(qm::statsfile::csvQuoted("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(qm::statsfile::csvQuoted("two\nlines"), "\"two\nlines\"");
}

TEST_F(ExportTest, writesToAFileNamedRelativeToTheGameDirectory) {
    const RunResult toStdout = run({"export"});
    const RunResult toFile = run({"export", "-o", "stats.ini"});
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    // With a file named, standard output stays empty, and the file gets exactly the text that
    // would have gone there.
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(readText("stats.ini"), toStdout.out);
}

TEST_F(ExportTest, aGameFileTooShortForAFieldIsAFileFailure) {
    auto bytes = gameBytes();
    // The cut falls between units: the Light Tank's hit points at 683687 can still be read, the
    // APC's armour at 685272 cannot.
    bytes.resize(685000);
    setGameBytes(bytes);
    const RunResult result = run({"export"});
    EXPECT_EQ(result.status, 3);
    // Fields before the cut are readable, so this shows that no partial export is printed ahead of
    // the failure.
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quartermaster-cli: vantor95.exe: Read beyond end of file.\n");
}

} // namespace
