// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "nearest_names.h"

#include <algorithm>
#include <cctype>
#include <numeric>

namespace qm::stats {
namespace {

// Ranks known names by edit distance to a misspelt one and words a suggestion from the best match.
// Letters are folded to lower case only for the comparison, so results keep their own spelling.
// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF.
char folded(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Levenshtein distance, one row at a time.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // Before round i, row[j] is the distance from the first i - 1 letters of a to the first j of
    // b; the starting row counts plain insertions.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, since the next column needs it as its diagonal.
            const std::size_t above = row[j];
            const std::size_t substitute =
                diagonal + (folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1);
            row[j] = std::min({above + 1, row[j - 1] + 1, substitute});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::vector<std::string_view>
nearestNames(std::string_view wrong, std::span<const std::string_view> names, std::size_t count) {
    std::vector<std::pair<std::size_t, std::string_view>> ranked;
    // Empty entries, such as the last one in a weapon list, are no use as suggestions.
    for (const std::string_view name : names)
        if (!name.empty())
            ranked.emplace_back(editDistance(wrong, name), name);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string_view> nearest;
    for (std::size_t i = 0; i < ranked.size() && i < count; ++i)
        nearest.push_back(ranked[i].second);
    return nearest;
}

std::string didYouMean(std::string_view wrong, std::span<const std::string_view> names) {
    const auto nearest = nearestNames(wrong, names, 1);
    if (nearest.empty())
        return {};
    // "Laser" has five letters and allows one edit, so "Lazer" finds it; "Grenade" has seven and
    // allows two.
    const std::size_t allowed = std::max<std::size_t>(1, nearest.front().size() / 3);
    if (editDistance(wrong, nearest.front()) > allowed)
        return {};
    return "; did you mean \"" + std::string(nearest.front()) + "\"?";
}

} // namespace qm::stats
