// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "memory_page.h"
#include "page_view_behaviour.h"
#include "row_name.h"
#include "stats/categories.h"

namespace {

using qmtest::PrintTo;

class MemoryPageBehaves : public testing::TestWithParam<qmtest::PageViewBehaviour> {};

// The stand-in must do what the widgets do (the app runs the same rows on them), or the
// property test and the fuzz target would check the transfer against a page that is not.
TEST_P(MemoryPageBehaves, asEveryPageMust) {
    for (const qm::stats::Category* category : qm::stats::allCategories()) {
        qmtest::MemoryPage page(*category);
        EXPECT_EQ(GetParam().check(page, qmtest::sampleControls(*category)), "")
            << category->caption;
    }
}

INSTANTIATE_TEST_SUITE_P(PageView, MemoryPageBehaves,
                         testing::ValuesIn(qmtest::pageViewBehaviours()), qmtest::RowName());

} // namespace
