// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::sample {

// Length of the synthetic game file; a real one is over 686,000 bytes.
inline constexpr std::size_t kSampleSize = 686592;

// A synthetic game file: an "MZ" header, pseudo-random filler (so a stray write beside a
// field shows up), and plausible values at every unit's field offsets from the stats
// tables. The same bytes on every call.
std::vector<std::uint8_t> sampleGameBytes();

// Writes sampleGameBytes() to path; throws std::runtime_error when that fails.
void writeSampleGame(const std::string& path);

} // namespace qm::sample
