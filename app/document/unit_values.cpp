// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/document/unit_values.h"

#include <QFile>
#include <algorithm>
#include <span>

#include "app/shell/qt_text.h"
#include "gamefile/byte_order.h"
#include "gamefile/game_file.h"

using namespace qm::stats;

// Works in two passes over the fields: the first finds the span of bytes the unit covers, the
// second decodes the values from one read of that span.
std::optional<UnitValues> readUnitValues(const std::string& path, const Category& category,
                                         int unit) {
    // Still -1 after the loop when the unit has no present field; the result is then nullopt.
    std::int64_t first = -1;
    std::int64_t end = 0;
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        const Field& field = category.fields[i];
        if (!isPresent(field, unit))
            continue;
        const std::int64_t offset = category.row(unit)[i];
        first = first < 0 ? offset : std::min(first, offset);
        // `end` is one past the last byte needed: a byte at 100 and a word at 104 give 100 to 106,
        // a read of 6 bytes.
        end = std::max(end, offset + (isWord(field, unit) ? 2 : 1));
    }
    QFile file(toQString(path));
    if (first < 0 || !file.open(QIODevice::ReadOnly) || !file.seek(first))
        return std::nullopt;
    const QByteArray bytes = file.read(end - first);
    file.close();
    // A file that ends inside the span yields fewer bytes, and the decoding below relies on having
    // them all.
    if (bytes.size() != end - first)
        return std::nullopt;

    const std::span image(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                          static_cast<std::size_t>(bytes.size()));
    // Turns a file offset into an index in `image`: with `first` at 100, offset 104 is index 4.
    const auto at = [&](std::int64_t offset) { return static_cast<std::size_t>(offset - first); };
    UnitValues values;
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        const Field& field = category.fields[i];
        const std::int64_t offset = category.row(unit)[i];
        if (!isPresent(field, unit))
            values.emplace_back();
        else if (isWord(field, unit))
            values.emplace_back(qm::littleEndianWord(image, at(offset)));
        else
            values.emplace_back(image[at(offset)]);
    }
    return values;
}

// Seeks before each read, as rows give an offset per field. An absent field still adds an empty
// value, so that position i stays field i.
UnitValues readUnitValues(qm::GameFile& file, const Category& category, int unit) {
    UnitValues values;
    for (std::size_t i = 0; i < category.fields.size(); ++i) {
        const Field& field = category.fields[i];
        if (!isPresent(field, unit)) {
            values.emplace_back();
            continue;
        }
        file.seek(category.row(unit)[i]);
        values.emplace_back(isWord(field, unit) ? file.readWord() : file.readByte());
    }
    return values;
}
