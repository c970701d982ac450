// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit_names.h"

#include <vector>

#include "stats/categories.h"
#include "stats/nearest_names.h"
#include "text_util.h"

namespace qm::statsfile {

// Looks up pages, fields and units by exact comparison, so case and inner blanks count. unitNamed
// splits a title, finds the page through pageNamed and then searches that page's units, while
// fieldNamed searches the fields of a page already known. The first match wins. A miss gives null
// or an empty optional, and unitNamed also explains it.
const stats::Category* pageNamed(std::string_view caption) {
    for (const stats::Category* category : stats::allCategories())
        if (category->caption == caption)
            return category;
    return nullptr;
}

// The result is the field's index in category.fields, the form a FieldRef carries.
std::optional<std::size_t> fieldNamed(const stats::Category& category, std::string_view name) {
    for (std::size_t f = 0; f < category.fields.size(); ++f)
        if (category.fields[f].name == name)
            return f;
    return std::nullopt;
}

std::optional<UnitRef> unitNamed(std::string_view title, std::string& error) {
    // The first colon splits, so a unit's name may hold further colons but a page's caption may
    // not.
    const auto colon = title.find(':');
    if (colon == std::string_view::npos) {
        error = quoted(title) + " is not PAGE: UNIT";
        return std::nullopt;
    }
    const std::string_view page = trimBlanks(title.substr(0, colon));
    const std::string_view unit = trimBlanks(title.substr(colon + 1));
    const stats::Category* category = pageNamed(page);
    if (category == nullptr) {
        std::string pages;
        std::vector<std::string_view> captions;
        for (const stats::Category* known : stats::allCategories()) {
            pages += (pages.empty() ? "" : ", ") + std::string(known->caption);
            captions.push_back(known->caption);
        }
        error = quoted(page) + " is not a page (" + pages + ")" + stats::didYouMean(page, captions);
        return std::nullopt;
    }
    // hasUnit bounds the walk; the index it stops at becomes the unit number.
    for (int index = 0; category->hasUnit(index); ++index)
        if (category->units[static_cast<std::size_t>(index)] == unit)
            return UnitRef{category, index};
    std::vector<std::string_view> units;
    for (int index = 0; category->hasUnit(index); ++index)
        units.push_back(category->units[static_cast<std::size_t>(index)]);
    error =
        quoted(unit) + " is not a unit of " + std::string(page) + stats::didYouMean(unit, units);
    return std::nullopt;
}

} // namespace qm::statsfile
