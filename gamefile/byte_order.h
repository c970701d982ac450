// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The game stores its 16-bit fields low byte first. Every reader and writer of a word goes
// through these two, on any host.
namespace qm {

// The word at `offset` of `bytes`; the caller makes sure both bytes are there.
constexpr std::uint16_t littleEndianWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

// Puts `value` at `offset` of `bytes`, low byte first; the caller makes sure both bytes
// are there.
constexpr void setLittleEndianWord(std::span<std::uint8_t> bytes, std::size_t offset,
                                   std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace qm
