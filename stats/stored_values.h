// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "category.h"

namespace qm {
class GameFile;
}

// The one reader of the game's statistics: a unit's or a page's stretch of a file, read
// in one piece, and the stored values in it. The page's load, the editor's document and
// both programs' stats files read through it.
namespace qm::stats {

// One unit's stored values in field order: a field's byte, or its word for a unit where
// it is one; nothing for a field the unit lacks.
using UnitValues = std::vector<std::optional<std::uint16_t>>;

// A stretch of a file: its bytes from the file's offset `base` on, fewer where the file
// ends sooner.
struct FilePart {
    std::size_t base = 0;
    std::vector<std::uint8_t> bytes;
};

// From the first of the fields to the end of the last.
struct Stretch {
    std::size_t begin = 0;
    std::size_t end = 0;
};
// The fields `unit` has, at `offsets` (its offset row, in field order).
Stretch recordStretch(const Category& category, int unit, std::span<const std::int32_t> offsets);
// Every unit's fields of the page: what a page's table needs, a few kilobytes where the
// whole game is hundreds.
Stretch pageStretch(const Category& category);

// The stretch read from the file at `path`, or through the open game file. Throws
// FileError.
FilePart readPart(const std::string& path, Stretch stretch);
FilePart readPart(GameFile& file, Stretch stretch);

// The byte at the file's `offset`, or the little-endian word there, of `bytes` that hold
// the file from its offset `base` on. Throws FileError "Read beyond end of file" unless it
// lies wholly inside them (std::out_of_range for an offset before them, a caller's slip).
std::uint16_t storedValue(std::span<const std::uint8_t> bytes, std::size_t base,
                          std::int64_t offset, bool word);
inline std::uint16_t storedValue(const FilePart& part, std::int64_t offset, bool word) {
    return storedValue(part.bytes, part.base, offset, word);
}

// The unit's values at `offsets` (its offset row) from a part that holds them; FileError
// "Read beyond end of file" for the first that it does not.
UnitValues recordValues(const FilePart& part, const Category& category, int unit,
                        std::span<const std::int32_t> offsets);

// The unit's values through the open game file. Throws FileError.
UnitValues readUnitValues(GameFile& file, const Category& category, int unit);
// The unit's values in the file the path names; nothing when it is missing, unreadable or
// too short to hold the unit.
std::optional<UnitValues> readUnitValues(const std::string& path, const Category& category,
                                         int unit);

} // namespace qm::stats
