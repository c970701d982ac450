// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "stats/category.h"
#include "stats/page_view.h"

// What the record transfer relies on a page to do, as one table that every PageView
// runs: the app's pages over their widgets, and MemoryPage, which stands in for them in
// the property test and the fuzz target. Each row works on a page as it is before the
// first unit is loaded.
namespace qmtest {

// One control of each kind, taken from a category's table.
struct SampleControls {
    std::string number;
    std::string list;
    int listSize = 0;
    std::string box;
    std::string label;
};
SampleControls sampleControls(const qm::stats::Category& category);

struct PageViewBehaviour {
    std::string name;
    // Empty when the page behaves so; else what it did instead.
    std::function<std::string(qm::stats::PageView&, const SampleControls&)> check;
};
const std::vector<PageViewBehaviour>& pageViewBehaviours();

} // namespace qmtest
