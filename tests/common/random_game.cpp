// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_game.h"

#include <random>

#include "stats/categories.h"
#include "tools/sample_game.h"

namespace qmtest {

namespace {

// Builds a repeatable random game file in two passes: random bytes throughout, then each present
// field of each unit overwritten through pick, which favours the values in these two tables. One
// generator supplies all the draws, so changing their number or order changes the file a seed
// yields.
constexpr std::uint8_t kTellingBytes[] = {0,  1,  2,   4,   5,   6,   8,   9,   10,  24,  25, 26,
                                          27, 99, 127, 128, 248, 249, 250, 251, 252, 254, 255};
constexpr std::uint16_t kTellingWords[] = {0,     1,     255,    256,    29999, 30000,
                                           30001, 32767, 0x8000, 0xFFFB, 0xFFFF};

template <typename Value, std::size_t N>
Value pick(std::mt19937& random, const Value (&values)[N]) {
    // An even draw picks from the table; otherwise the cast keeps the low 8 or 16 bits of a fresh
    // draw, which may still happen to be a table value.
    if (random() % 2 == 0)
        return values[random() % N];
    return static_cast<Value>(random());
}

} // namespace

Bytes randomGameBytes(std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(qm::sample::kSampleSize);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    bytes[0] = pick(random, kTellingBytes);
    for (const qm::stats::Category* category : qm::stats::allCategories()) {
        for (int unit = 0; category->hasUnit(unit); ++unit) {
            const auto row = category->row(unit);
            for (std::size_t f = 0; f < category->fields.size(); ++f) {
                const qm::stats::Field& field = category->fields[f];
                if (!qm::stats::isPresent(field, unit))
                    continue;
                const auto offset = static_cast<std::size_t>(row[f]);
                if (qm::stats::isWord(field, unit)) {
                    const std::uint16_t word = pick(random, kTellingWords);
                    // Words are stored low byte first: 30000 is 0x7530, so 0x30 goes to offset and
                    // 0x75 to the byte after it.
                    bytes[offset] = static_cast<std::uint8_t>(word & 0xFF);
                    bytes[offset + 1] = static_cast<std::uint8_t>(word >> 8);
                } else {
                    bytes[offset] = pick(random, kTellingBytes);
                }
            }
        }
    }
    return bytes;
}

} // namespace qmtest
