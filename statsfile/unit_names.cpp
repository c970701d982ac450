#include "unit_names.h"

#include "stats/categories.h"
#include "text_util.h"

namespace qm::statsfile {

const stats::Category* pageNamed(std::string_view caption) {
    for (const stats::Category* category : stats::allCategories())
        if (category->caption == caption)
            return category;
    return nullptr;
}

std::optional<std::size_t> fieldNamed(const stats::Category& category, std::string_view name) {
    for (std::size_t f = 0; f < category.fields.size(); ++f)
        if (category.fields[f].name == name)
            return f;
    return std::nullopt;
}

std::optional<UnitRef> unitNamed(std::string_view title, std::string& error) {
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
        for (const stats::Category* known : stats::allCategories())
            pages += (pages.empty() ? "" : ", ") + std::string(known->caption);
        error = quoted(page) + " is not a page (" + pages + ")";
        return std::nullopt;
    }
    for (int index = 0; category->hasUnit(index); ++index)
        if (category->units[static_cast<std::size_t>(index)] == unit)
            return UnitRef{category, index};
    error = quoted(unit) + " is not a unit of " + std::string(page);
    return std::nullopt;
}

} // namespace qm::statsfile
