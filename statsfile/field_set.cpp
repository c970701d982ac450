// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "field_set.h"

#include <algorithm>
#include <optional>

#include "gamefile/file_error.h"

namespace qm::statsfile {
namespace {

// Keeps a list of fields without duplicates and answers whether it holds a given field, or any of
// a page or unit; changedFields fills one by comparing two readings of the same page.
bool same(const FieldRef& a, const FieldRef& b) {
    return a.sameUnit(b) && a.field == b.field;
}

// Gives nothing for a field past the end, so that files of different lengths can still be
// compared.
std::optional<std::uint16_t> valueIn(const PagePart& part, const FieldRef& ref) {
    try {
        return storedValue(part, ref);
    } catch (const FileError&) {
        return std::nullopt; // the file ends before the field
    }
}

} // namespace

void FieldSet::insert(const FieldRef& ref) {
    // A linear search keeps the refs unique and in the order they were first added.
    if (std::none_of(refs_.begin(), refs_.end(), [&](const FieldRef& r) { return same(r, ref); }))
        refs_.push_back(ref);
}

void FieldSet::insert(const FieldSet& other) {
    for (const FieldRef& ref : other.refs_)
        insert(ref);
}

bool FieldSet::contains(const stats::Category& category, int unit, std::size_t field) const {
    return std::any_of(refs_.begin(), refs_.end(), [&](const FieldRef& r) {
        // Pages are compared by address, so an equal copy of a Category does not match.
        return r.category == &category && r.unit == unit && r.field == field;
    });
}

bool FieldSet::touches(const stats::Category& category) const {
    return std::any_of(refs_.begin(), refs_.end(),
                       [&](const FieldRef& r) { return r.category == &category; });
}

bool FieldSet::touches(const stats::Category& category, int unit) const {
    return std::any_of(refs_.begin(), refs_.end(), [&](const FieldRef& r) {
        return r.category == &category && r.unit == unit;
    });
}

FieldSet changedFields(const stats::Category& category, const PagePart& before,
                       const PagePart& after) {
    FieldSet changed;
    // A field missing from both parts counts as unchanged, one missing from a single part as
    // changed.
    for (int unit = 0; category.hasUnit(unit); ++unit)
        for (const FieldRef& ref : fieldsOf(category, unit))
            if (valueIn(before, ref) != valueIn(after, ref))
                changed.insert(ref);
    return changed;
}

} // namespace qm::statsfile
