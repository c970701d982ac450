// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "stats/categories.h"
#include "temp_dir.h"
#include "tools/sample_game.h"

using qm::stats::Category;
using qm::stats::Field;
using qm::stats::FieldKind;

namespace {

// Checks the synthetic game file: its length and first bytes, that repeated calls agree, that
// fields hold values in range, that units differ, that the filler varies, and that writing it to
// disk works or throws. The field tests walk the stats tables, where a unit's row gives the offset
// of each field. readField fetches one or two bytes there, and problem judges the number by the
// field's kind and name, with an empty text meaning it is fine. The tests share no state, and
// those that write use a temporary folder of their own.
int readField(const std::vector<std::uint8_t>& bytes, const Field& field, int unit,
              std::int32_t offset) {
    const auto at = static_cast<std::size_t>(offset);
    // The low byte comes first: bytes 0x2C 0x01 give 44 + 256 = 300. at() throws on an offset past
    // the end instead of reading beyond the buffer.
    if (qm::stats::isWord(field, unit))
        return bytes.at(at) | (bytes.at(at + 1) << 8);
    return bytes.at(at);
}

// Why a value would show up wrong (clamped or unlisted) in the editor; empty when fine.
std::string problem(const Field& field, bool word, int v) {
    const std::string_view name = field.name;
    switch (field.kind) {
    case FieldKind::Number:
        // The word limit comes first and applies to two-byte numbers of any name; the checks after
        // it match exact field names, so a number with another name passes.
        if (word && v > qm::stats::kWordLimit)
            return "word above 30000";
        if (name == "Speed" && (v < 1 || v > 127))
            return "speed outside 1..127";
        if (name == "Sight" && (v < 1 || v > 10))
            return "sight outside 1..10";
        if ((name == "Build Level" || name == "Tech Level") && (v < 1 || v > 99))
            return "level outside 1..99";
        if ((name == "Cost" || name == "Hit Points") && v < 1)
            return "zero cost or hit points";
        return {};
    case FieldKind::Armour:
        return v >= 1 && v <= 5 ? "" : "armour outside 1..5";
    case FieldKind::Weapon:
        // 255 stands for no weapon, so the gap from 25 to 254 is what gets reported.
        return v <= 24 || v == 255 ? "" : "weapon not in the list";
    case FieldKind::Side:
        return v >= 249 && v <= 251 ? "" : "side not 249..251";
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        return v <= 1 ? "" : "flag not 0 or 1";
    case FieldKind::Construction:
        return v <= 8 && v % 2 == 0 ? "" : "construction not 0,2,4,6,8";
    }
    // Reached when a kind has no case above, so a newly added kind is reported as a problem and
    // not passed silently.
    return "unknown kind";
}

} // namespace

// 77 and 90 are the letters M and Z. Building the bytes a second time and comparing shows that
// nothing carries over between calls.
TEST(SampleGame, looksLikeTheGameAndNeverChanges) {
    const auto bytes = qm::sample::sampleGameBytes();
    EXPECT_EQ(bytes.size(), std::size_t{686592});
    EXPECT_EQ(int(bytes[0]), 77);
    EXPECT_EQ(int(bytes[1]), 90);
    EXPECT_TRUE(bytes == qm::sample::sampleGameBytes());
}

// Every field of every unit must read back as a value the editor shows unclamped; a write
// that spills into a neighbouring field breaks this too.
TEST(SampleGame, everyFieldReadsBackInRange) {
    const auto bytes = qm::sample::sampleGameBytes();
    for (const Category* category : qm::stats::allCategories()) {
        for (int unit = 0; category->hasUnit(unit); ++unit) {
            const auto row = category->row(unit);
            for (std::size_t f = 0; f < category->fields.size(); ++f) {
                const Field& field = category->fields[f];
                // A field the unit lacks has no value to judge, so its entry in the row must not
                // be used as an offset.
                if (!qm::stats::isPresent(field, unit))
                    continue;
                const int v = readField(bytes, field, unit, row[f]);
                const std::string why = problem(field, qm::stats::isWord(field, unit), v);
                EXPECT_TRUE(why.empty()) << category->units[std::size_t(unit)] << " / "
                                         << field.name << " = " << v << ": " << why;
            }
        }
    }
}

// Units of one page must not all look alike, or a page switch would show nothing.
TEST(SampleGame, unitsOfAPageDiffer) {
    const auto bytes = qm::sample::sampleGameBytes();
    for (const Category* category : qm::stats::allCategories()) {
        // A page with a single unit has nothing to differ from.
        if (category->units.size() < 2)
            continue;
        std::set<std::vector<int>> rows;
        for (int unit = 0; category->hasUnit(unit); ++unit) {
            std::vector<int> values;
            const auto row = category->row(unit);
            for (std::size_t f = 0; f < category->fields.size(); ++f)
                if (qm::stats::isPresent(category->fields[f], unit))
                    values.push_back(readField(bytes, category->fields[f], unit, row[f]));
            rows.insert(values);
        }
        // The set drops duplicates, so two units with the same values leave fewer rows than units.
        EXPECT_EQ(rows.size(), category->units.size()) << category->page;
    }
}

// The filler must vary, so that a stray write beside a field changes something visible.
TEST(SampleGame, fillerIsNotUniform) {
    const auto bytes = qm::sample::sampleGameBytes();
    // Starts after the two header bytes. The 4094 bytes left must show more than 200 of the 256
    // possible values.
    const std::set<std::uint8_t> seen(bytes.begin() + 2, bytes.begin() + 4096);
    EXPECT_GT(seen.size(), 200u);
}

TEST(SampleGame, writesTheSameBytesToAFile) {
    const qmtest::TempDir dir;
    const std::string path = qmtest::apiPath(dir / "vantor95.exe");
    qm::sample::writeSampleGame(path);
    EXPECT_TRUE(qmtest::readFile(path) == qm::sample::sampleGameBytes());
    // A second write replaces the file rather than appending.
    qm::sample::writeSampleGame(path);
    // Appending would have doubled the length to 1373184.
    EXPECT_EQ(qmtest::readFile(path).size(), qm::sample::kSampleSize);
}

// The folder "missing" is not created, and opening a file stream does not create folders, so the
// write fails at the open.
TEST(SampleGame, failedWriteThrows) {
    const qmtest::TempDir dir;
    EXPECT_THROW(qm::sample::writeSampleGame(qmtest::apiPath(dir / "missing" / "vantor95.exe")),
                 std::runtime_error);
}
