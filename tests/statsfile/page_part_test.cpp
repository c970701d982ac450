// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A page's part of the game file stands for the whole file: every field reads the same,
// and a file that ends too soon fails the same way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "gamefile/file_error.h"
#include "stats/categories.h"
#include "statsfile/field_ref.h"
#include "statsfile/page_part.h"
#include "temp_dir.h"
#include "tools/sample_game.h"

using namespace qm::statsfile;
using qm::stats::Category;

namespace {

// The field's value, or nothing where reading it fails as beyond the end of the file.
template <class Source>
std::optional<std::uint16_t> valueOrEnd(const Source& source, const FieldRef& ref) {
    try {
        return storedValue(source, ref);
    } catch (const qm::FileError& error) {
        EXPECT_EQ(error.code(), qm::kReadBeyondEndOfFile);
        return std::nullopt;
    }
}

// Every field of the page read from the part equals the same field read from the whole.
void expectSameFields(const Category& category, const std::vector<std::uint8_t>& whole,
                      const PagePart& part) {
    for (int unit = 0; category.hasUnit(unit); ++unit)
        for (const FieldRef& ref : fieldsOf(category, unit))
            EXPECT_EQ(valueOrEnd(part, ref), valueOrEnd(std::span(whole), ref))
                << std::string(category.units[static_cast<std::size_t>(unit)]) << " "
                << ref.fieldName();
}

// The page's part of a file that holds `whole`.
PagePart partOf(const Category& category, const std::vector<std::uint8_t>& whole) {
    qmtest::TempDir dir;
    EXPECT_TRUE(qmtest::writeFile(dir / "vantor95.exe", whole));
    return readPagePart(qmtest::apiPath(dir / "vantor95.exe"), category);
}

} // namespace

class PagePartTest : public testing::TestWithParam<const Category*> {};

TEST_P(PagePartTest, holdsEveryFieldAsTheWholeFile) {
    const Category& category = *GetParam();
    // The sample's filler differs byte by byte, so a part read one byte off shows.
    const auto whole = qm::sample::sampleGameBytes();
    const PagePart part = partOf(category, whole);
    EXPECT_LT(part.bytes.size(), whole.size() / 10) << "the part is most of the file";
    expectSameFields(category, whole, part);
}

TEST_P(PagePartTest, aShortFileFailsWhereTheWholeOneDoes) {
    const Category& category = *GetParam();
    const auto sample = qm::sample::sampleGameBytes();
    const PagePart full = partOf(category, sample);
    // Ends in the middle of the page's stretch, and before it.
    for (const std::size_t size : {full.base + full.bytes.size() / 2, full.base / 2}) {
        const std::vector<std::uint8_t> cut(sample.begin(),
                                            sample.begin() + static_cast<std::ptrdiff_t>(size));
        expectSameFields(category, cut, partOf(category, cut));
    }
}

// The game's pages happen to end on a byte; a page whose last field is a word keeps both
// of its bytes.
TEST(PagePart, keepsBothBytesOfAWordAtItsEnd) {
    using namespace qm::stats;
    static constexpr std::string_view kUnits[] = {"First", "Second"};
    static constexpr Field kFields[] = {
        {"Speed", FieldKind::Number, {"SpinEdit1", {}}},
        {"Cost", FieldKind::Number, {"SpinEdit2", {}}, {}, kAllUnits},
    };
    static constexpr std::int32_t kOffsets[] = {100, 110, 102, 112};
    const Category category{"Page", "Page", "Chooser", "Saved", kUnits, kFields, kOffsets, {}};
    std::vector<std::uint8_t> whole(120);
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const PagePart part = partOf(category, whole);
    EXPECT_EQ(part.base, 100U);
    EXPECT_EQ(part.bytes.size(), 14U);
    expectSameFields(category, whole, part);
}

INSTANTIATE_TEST_SUITE_P(EveryPage, PagePartTest, testing::ValuesIn(qm::stats::allCategories()),
                         [](const auto& row) {
                             std::string name(row.param->caption);
                             std::erase(name, ' ');
                             return name;
                         });
