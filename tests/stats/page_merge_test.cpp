// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "stats/page_merge.h"

using namespace qm::stats;

namespace {

// One field of a page after the file changed under it: what the page loaded, what it
// shows now, what the file holds now, and whether this write changed it.
struct MergeCase {
    const char* name;
    bool changed;
    std::optional<std::int32_t> loaded, shown, file;
    enum { Keep, Take, Ask } expected;
};

class MergeOneField : public testing::TestWithParam<MergeCase> {};

std::string rowName(const testing::TestParamInfo<MergeCase>& row) {
    return row.param.name;
}

TEST_P(MergeOneField, decidesAsThePlayerWouldExpect) {
    const MergeCase& c = GetParam();
    // The field under test sits between two untouched ones, so indexes are checked too.
    const SavedValues loaded{7, c.loaded, 9};
    const SavedValues shown{7, c.shown, 9};
    const SavedValues file{7, c.file, 9};
    const PageMerge merge = mergePage({false, c.changed, false}, loaded, shown, file);
    const std::vector<std::size_t> one{1};
    EXPECT_EQ(merge.take, c.expected == MergeCase::Take ? one : std::vector<std::size_t>{});
    EXPECT_EQ(merge.ask, c.expected == MergeCase::Ask ? one : std::vector<std::size_t>{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, MergeOneField, testing::Values(
    MergeCase{"untouchedByTheWriteKeepsTyping", false, 100, 500, 300, MergeCase::Keep},
    MergeCase{"untouchedAndUntypedStays", false, 100, 100, 100, MergeCase::Keep},
    MergeCase{"untypedTakesTheFile", true, 100, 100, 300, MergeCase::Take},
    MergeCase{"typedAndChangedDifferentlyAsks", true, 100, 500, 300, MergeCase::Ask},
    MergeCase{"typedTheSameAsTheWriteKeeps", true, 100, 300, 300, MergeCase::Keep},
    MergeCase{"aRefusedValueTypedAsks", true, 100, kNotSavable, 300, MergeCase::Ask}),
    rowName);
// clang-format on

TEST(UnsavedFields, namesEveryFieldWhoseSaveDiffersFromTheLoad) {
    EXPECT_EQ(unsavedFields({1, 2, 3, std::nullopt}, {1, 5, 3, std::nullopt}),
              std::vector<std::size_t>{1});
    EXPECT_EQ(unsavedFields({1, 2}, {kNotSavable, 3}), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(unsavedFields({1, 2}, {1, 2}).empty());
}

TEST(MergePage, refusesValuesOfAnotherPage) {
    EXPECT_THROW(mergePage({true}, {1, 2}, {1, 2}, {1, 2}), std::invalid_argument);
    EXPECT_THROW(unsavedFields({1}, {1, 2}), std::invalid_argument);
}

} // namespace
