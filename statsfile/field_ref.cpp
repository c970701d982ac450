// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_ref.h"

#include <stdexcept>

#include "gamefile/byte_order.h"
#include "gamefile/file_error.h"
#include "stats/categories.h"
#include "stats/stored_values.h"
#include "stats/value_text.h"

namespace qm::statsfile {
namespace {

// Where the field lies in `bytes`, which hold the file from its offset `base` on.
std::size_t checkedOffset(std::size_t size, const FieldRef& ref, std::size_t base = 0) {
    // A negative offset wraps to a huge number here, so both tests below look at the sign of the
    // original.
    const auto offset = static_cast<std::size_t>(ref.offset());
    if (ref.offset() >= 0 && offset < base)
        throw std::out_of_range("a field before the bytes read of the file");
    // The base cannot exceed the offset by now, so the difference does not wrap. In 10 bytes from
    // base 0, a word at 9 fails because 9 + 2 is more than 10.
    if (ref.offset() < 0 || offset - base + ref.width() > size)
        throw FileError(kReadBeyondEndOfFile);
    return offset - base;
}

} // namespace

std::string unitTitle(const stats::Category& category, int unit) {
    // The unit index is not checked here; the caller must pass one that the category has.
    return std::string(category.caption) + ": " +
           std::string(category.units[static_cast<std::size_t>(unit)]);
}

// Each ref keeps the category's address, so the category must outlive the list.
std::vector<FieldRef> fieldsOf(const stats::Category& category, int unit) {
    std::vector<FieldRef> refs;
    for (std::size_t f = 0; f < category.fields.size(); ++f)
        if (stats::isPresent(category.fields[f], unit))
            refs.push_back({&category, unit, f});
    return refs;
}

std::vector<FieldRef> allFields() {
    std::vector<FieldRef> refs;
    for (const stats::Category* category : stats::allCategories())
        for (int unit = 0; category->hasUnit(unit); ++unit)
            for (const FieldRef& ref : fieldsOf(*category, unit))
                refs.push_back(ref);
    return refs;
}

std::uint16_t storedValue(std::span<const std::uint8_t> bytes, const FieldRef& ref) {
    // With base 0 no offset can lie before the bytes, so a field outside them gives a FileError.
    return storedValue(bytes, 0, ref);
}

std::uint16_t storedValue(std::span<const std::uint8_t> bytes, std::size_t base,
                          const FieldRef& ref) {
    return stats::storedValue(bytes, base, ref.offset(), ref.width() == 2);
}

void setStoredValue(std::span<std::uint8_t> bytes, const FieldRef& ref, std::uint16_t value) {
    // The whole width is checked before anything is written, so a refused field leaves the bytes
    // as they were.
    const std::size_t offset = checkedOffset(bytes.size(), ref);
    if (ref.width() == 2)
        setLittleEndianWord(bytes, offset, value);
    else
        bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
}

std::string storedText(std::span<const std::uint8_t> bytes, const FieldRef& ref) {
    return stats::exactValueText(ref.definition(), ref.unit, storedValue(bytes, ref));
}

} // namespace qm::statsfile
