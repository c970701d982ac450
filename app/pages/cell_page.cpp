// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/cell_page.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "app/pages/control_spec.h"
#include "stats/categories.h"
#include "stats/lists.h"
#include "stats/record_transfer.h"

using namespace qm::stats;

namespace {

// The maps compare with std::less<>, so a string_view is looked up without building a std::string.
// The result is a copy.
template <class Map, class Value>
Value valueOr(const Map& map, std::string_view key, Value fallback) {
    const auto found = map.find(key);
    return found == map.end() ? fallback : found->second;
}

} // namespace

CellPage::CellPage(const Category& category, int unit) : unit_(unit) {
    // The layout's limits go in first, since the two limit calls below may replace them through
    // setLimit.
    for (const ControlSpec& spec : layoutOf(category))
        if (spec.kind == ControlKind::Number)
            limits_[std::string(spec.name)] = spec.limit;
    // List sizes are kept under the field's first control name; selectEntry checks its indexes
    // against them.
    for (const Field& field : category.fields)
        if (const auto list = listOf(field); !list.empty())
            listSizes_[std::string(field.controls[0])] = static_cast<int>(list.size());
    applyLimitsBeforeLoad(category, unit, *this);
    for (const Field& field : category.fields)
        applyLimitAtField(field, unit, *this);
}

int CellPage::limitOf(const Field& field) const {
    return valueOr(limits_, field.controls[0], 0);
}

// With a limit of 30000, 40000 is kept as 30000 and -5 as 0. With a limit of 0 the value is kept
// as it is, negative ones included.
void CellPage::setNumber(std::string_view control, int value) {
    const int limit = valueOr(limits_, control, 0);
    numbers_[std::string(control)] = limit == 0 ? value : std::clamp(value, 0, limit);
}

// Kept without clamping, and an empty value stays empty: number() then returns nothing, whereas a
// control never set reads as 0.
void CellPage::setTypedNumber(std::string_view control, std::optional<std::int32_t> value) {
    numbers_[std::string(control)] = value;
}

std::optional<std::int32_t> CellPage::number(std::string_view control) const {
    return valueOr(numbers_, control, std::optional<std::int32_t>(0));
}

// Numbers already held are not clamped again, so a limit has to be set before the value it should
// bound.
void CellPage::setLimit(std::string_view control, int limit) {
    limits_[std::string(control)] = limit;
}

// In a list of 5 entries, 0 to 4 are kept and 5 becomes -1. A control without a recorded list has
// size 0, so each index gives -1.
void CellPage::selectEntry(std::string_view control, int index) {
    // As a list does: an index it lacks leaves it without a selection.
    entries_[std::string(control)] =
        index >= 0 && index < valueOr(listSizes_, control, 0) ? index : -1;
}

int CellPage::selectedEntry(std::string_view control) const {
    return valueOr(entries_, control, -1);
}

void CellPage::setChecked(std::string_view control, bool checked) {
    checks_[std::string(control)] = checked;
}

bool CellPage::isChecked(std::string_view control) const {
    return valueOr(checks_, control, false);
}
