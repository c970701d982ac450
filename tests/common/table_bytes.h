// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "stats/category.h"

// Where the tables put things in a game file, for tests that check which bytes changed.
namespace qmtest {

// The offset of a field of a unit, found in the tables by name; throws std::logic_error
// for a name the table lacks.
std::int32_t offsetOf(const qm::stats::Category& category, std::string_view unit,
                      std::string_view field);

// Every byte offset that some field of the unit occupies (both bytes of a word), rising.
std::vector<std::size_t> unitBytes(const qm::stats::Category& category, int unit);

// The offsets at which two byte strings differ, a longer one's tail included.
std::vector<std::size_t> differingOffsets(const std::vector<std::uint8_t>& a,
                                          const std::vector<std::uint8_t>& b);

} // namespace qmtest
