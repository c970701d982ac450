// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_bytes.h"

#include <algorithm>
#include <stdexcept>

namespace qmtest {

// Turns a category's table into byte offsets and compares whole files byte by byte. A row lists
// its offsets in the order of category.fields, so one index serves both. unitBytes and
// differingOffsets both return rising offsets, so their results can be compared directly.
std::int32_t offsetOf(const qm::stats::Category& category, std::string_view unit,
                      std::string_view field) {
    const auto u = std::find(category.units.begin(), category.units.end(), unit);
    const auto f =
        std::find_if(category.fields.begin(), category.fields.end(),
                     [&](const qm::stats::Field& candidate) { return candidate.name == field; });
    // Must come before the row lookup, where an end iterator would give an index one past the last
    // unit or field.
    if (u == category.units.end() || f == category.fields.end())
        throw std::logic_error("no such unit or field");
    return category.row(static_cast<int>(
        u - category.units.begin()))[static_cast<std::size_t>(f - category.fields.begin())];
}

std::vector<std::size_t> unitBytes(const qm::stats::Category& category, int unit) {
    std::vector<std::size_t> offsets;
    const auto row = category.row(unit);
    for (std::size_t f = 0; f < category.fields.size(); ++f) {
        if (!qm::stats::isPresent(category.fields[f], unit))
            continue;
        offsets.push_back(static_cast<std::size_t>(row[f]));
        // A word at offset 100 yields 100 and 101.
        if (qm::stats::isWord(category.fields[f], unit))
            offsets.push_back(static_cast<std::size_t>(row[f]) + 1);
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

std::vector<std::size_t> differingOffsets(const std::vector<std::uint8_t>& a,
                                          const std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> offsets;
    // Runs to the longer length; the size tests come first so that neither vector is read past its
    // end. Lengths 3 and 5 with the same start yield 3 and 4.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i])
            offsets.push_back(i);
    return offsets;
}

} // namespace qmtest
