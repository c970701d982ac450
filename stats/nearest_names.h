// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Names close to a misspelt one, for messages that help; matching stays exact.
namespace qm::stats {

// The `count` names nearest to `wrong` by edit distance (letter case ignored), nearest
// first, ties in the given order.
std::vector<std::string_view>
nearestNames(std::string_view wrong, std::span<const std::string_view> names, std::size_t count);

// "; did you mean \"NAME\"?" for the nearest name when it is close (at most a third of
// its letters off, and at least one), else empty.
std::string didYouMean(std::string_view wrong, std::span<const std::string_view> names);

} // namespace qm::stats
