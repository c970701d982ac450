// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's words, low byte first, read and written through one pair of functions.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "gamefile/byte_order.h"

namespace {

TEST(ByteOrderTest, AWordIsReadLowByteFirst) {
    const std::array<std::uint8_t, 4> bytes{0x12, 0x34, 0xFF, 0x01};
    EXPECT_EQ(qm::littleEndianWord(bytes, 0), 0x3412);
    EXPECT_EQ(qm::littleEndianWord(bytes, 1), 0xFF34);
    EXPECT_EQ(qm::littleEndianWord(bytes, 2), 0x01FF);
}

TEST(ByteOrderTest, AWordIsWrittenLowByteFirstAndTouchesNoOtherByte) {
    std::array<std::uint8_t, 4> bytes{0xAA, 0xAA, 0xAA, 0xAA};
    qm::setLittleEndianWord(bytes, 1, 0xBEEF);
    EXPECT_EQ(bytes, (std::array<std::uint8_t, 4>{0xAA, 0xEF, 0xBE, 0xAA}));
    EXPECT_EQ(qm::littleEndianWord(bytes, 1), 0xBEEF);
}

static_assert(qm::littleEndianWord(std::array<std::uint8_t, 2>{0x01, 0x02}, 0) == 0x0201);

} // namespace
