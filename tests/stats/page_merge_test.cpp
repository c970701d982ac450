// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "stats/page_merge.h"

using namespace qm::stats;

namespace {

// One field of a page after the file changed under it: whether this write changed it,
// what the page saved or loaded, what it shows now, what a load of the file would show,
// what the file holds; what the page does, and what it has saved after.
struct MergeCase {
    const char* name;
    bool changed;
    std::optional<std::int32_t> loaded, shown, file, stored;
    enum { Keep, Take, Ask } expected;
    std::optional<std::int32_t> saved;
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
    const SavedValues stored{7, c.stored, 9};
    const PageMerge merge = mergePage({false, c.changed, false}, loaded, shown, file, stored);
    const std::vector<std::size_t> one{1};
    EXPECT_EQ(merge.take, c.expected == MergeCase::Take ? one : std::vector<std::size_t>{});
    EXPECT_EQ(merge.ask, c.expected == MergeCase::Ask ? one : std::vector<std::size_t>{});
    EXPECT_EQ(merge.saved, (SavedValues{7, c.saved, 9}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, MergeOneField, testing::Values(
    MergeCase{"untouchedByTheWriteKeepsTyping", false, 100, 500, 300, 300, MergeCase::Keep, 100},
    MergeCase{"untouchedAndUntypedStays", false, 100, 100, 100, 100, MergeCase::Keep, 100},
    MergeCase{"untypedTakesTheFile", true, 100, 100, 300, 300, MergeCase::Take, 300},
    MergeCase{"typedAndChangedDifferentlyAsks", true, 100, 500, 300, 300, MergeCase::Ask, 300},
    MergeCase{"typedTheSameAsTheWriteKeeps", true, 100, 300, 300, 300, MergeCase::Keep, 300},
    MergeCase{"aRefusedValueTypedAsks", true, 100, kNotSavable, 300, 300, MergeCase::Ask, 300},
    MergeCase{"unreadableInTheFileStillAsks", true, 100, 500, 300, std::nullopt, MergeCase::Ask, 300},
    // The page's own SAVE of 30919 typed into a control that stops at 30000.
    MergeCase{"typedBeyondTheLimitAsTheFileHoldsItKeeps", true, 100, 30919, 30000, 30919, MergeCase::Keep, 30919},
    MergeCase{"savedBeyondTheLimitIsNotClampedByTaking", true, 500, 30919, 30000, 30919, MergeCase::Keep, 30919},
    // A flag byte of 2 is the tick the page shows, which it saves as 1.
    MergeCase{"aTickAgreesWithAFlagOfTwo", true, 0, 1, 1, 2, MergeCase::Keep, 1}),
    rowName);
// clang-format on

TEST(UnsavedFields, namesEveryFieldWhoseSaveDiffersFromTheLoad) {
    EXPECT_EQ(unsavedFields({1, 2, 3, std::nullopt}, {1, 5, 3, std::nullopt}),
              std::vector<std::size_t>{1});
    EXPECT_EQ(unsavedFields({1, 2}, {kNotSavable, 3}), (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(unsavedFields({1, 2}, {1, 2}).empty());
}

TEST(MergePage, refusesValuesOfAnotherPage) {
    EXPECT_THROW(mergePage({true}, {1, 2}, {1, 2}, {1, 2}, {1, 2}), std::invalid_argument);
    EXPECT_THROW(mergePage({true, true}, {1, 2}, {1, 2}, {1, 2}, {1}), std::invalid_argument);
    EXPECT_THROW(unsavedFields({1}, {1, 2}), std::invalid_argument);
}

} // namespace
