// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "stored_values.h"

#include <algorithm>
#include <stdexcept>

#include "gamefile/byte_order.h"
#include "gamefile/file_error.h"
#include "gamefile/game_file.h"
#include "gamefile/whole_file.h"

namespace qm::stats {

namespace {

// Works out which bytes of the game file hold a unit's or a page's fields, reads them in one piece
// and picks the single values out. A stretch is first widened over the offsets of the fields
// present, then read into a part that remembers where it began, and storedValue subtracts that
// base from file offsets. A part must therefore come from a stretch covering the fields later
// asked of it.
void widen(Stretch& stretch, const Category& category, int unit,
           std::span<const std::int32_t> offsets) {
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        if (!isPresent(category.fields[i], unit))
            continue;
        // A negative offset counts as 0 here, so the cast cannot wrap; storedValue still refuses
        // the field itself.
        const auto offset = static_cast<std::size_t>(std::max(offsets[i], 0));
        stretch.begin = std::min(stretch.begin, offset);
        // The end is exclusive: a byte at 100 and a word at 105 give 100 to 107.
        stretch.end = std::max(stretch.end, offset + (isWord(category.fields[i], unit) ? 2 : 1));
    }
}

Stretch checked(Stretch stretch) {
    // With no field present the starting values are still crossed, and the result is the empty
    // stretch 0 to 0.
    return stretch.begin > stretch.end ? Stretch{} : stretch;
}

} // namespace

Stretch recordStretch(const Category& category, int unit, std::span<const std::int32_t> offsets) {
    Stretch stretch{SIZE_MAX, 0};
    widen(stretch, category, unit, offsets);
    return checked(stretch);
}

Stretch pageStretch(const Category& category) {
    Stretch stretch{SIZE_MAX, 0};
    for (int unit = 0; category.hasUnit(unit); ++unit)
        widen(stretch, category, unit, category.row(unit));
    return checked(stretch);
}

FilePart readPart(const std::string& path, Stretch stretch) {
    return {stretch.begin, readFilePart(path, static_cast<std::int64_t>(stretch.begin),
                                        stretch.end - stretch.begin)};
}

FilePart readPart(GameFile& file, Stretch stretch) {
    file.seek(static_cast<std::int64_t>(stretch.begin));
    return {stretch.begin, file.readBytes(stretch.end - stretch.begin)};
}

std::uint16_t storedValue(std::span<const std::uint8_t> bytes, std::size_t base,
                          std::int64_t offset, bool word) {
    const std::size_t width = word ? 2 : 1;
    // This test comes first so that the subtraction below cannot wrap around.
    if (offset >= 0 && static_cast<std::size_t>(offset) < base)
        throw std::out_of_range("a field before the bytes read of the file");
    // Of 10 bytes from base 100, a word at 108 fits (8 + 2), one at 109 does not (9 + 2).
    if (offset < 0 || static_cast<std::size_t>(offset) - base + width > bytes.size())
        throw FileError(kReadBeyondEndOfFile);
    const std::size_t at = static_cast<std::size_t>(offset) - base;
    return word ? littleEndianWord(bytes, at) : bytes[at];
}

UnitValues recordValues(const FilePart& part, const Category& category, int unit,
                        std::span<const std::int32_t> offsets) {
    UnitValues values;
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        const Field& field = category.fields[i];
        if (isPresent(field, unit))
            values.emplace_back(storedValue(part, offsets[i], isWord(field, unit)));
        else
            values.emplace_back();
    }
    return values;
}

UnitValues readUnitValues(GameFile& file, const Category& category, int unit) {
    const auto row = category.row(unit);
    return recordValues(readPart(file, recordStretch(category, unit, row)), category, unit, row);
}

std::optional<UnitValues> readUnitValues(const std::string& path, const Category& category,
                                         int unit) {
    const auto row = category.row(unit);
    try {
        return recordValues(readPart(path, recordStretch(category, unit, row)), category, unit,
                            row);
    } catch (const FileError&) {
        // Only a FileError becomes an empty result; other exceptions pass through to the caller.
        return std::nullopt;
    }
}

} // namespace qm::stats
