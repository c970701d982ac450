// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_part.h"

#include <algorithm>

#include "gamefile/whole_file.h"

namespace qm::statsfile {
namespace {

struct Stretch {
    std::size_t begin = 0;
    std::size_t end = 0;
};

Stretch stretchOf(const stats::Category& category) {
    Stretch stretch{SIZE_MAX, 0};
    for (int unit = 0; category.hasUnit(unit); ++unit)
        for (const FieldRef& ref : fieldsOf(category, unit)) {
            const auto offset = static_cast<std::size_t>(std::max(ref.offset(), 0));
            stretch.begin = std::min(stretch.begin, offset);
            stretch.end = std::max(stretch.end, offset + ref.width());
        }
    if (stretch.begin > stretch.end)
        return {};
    return stretch;
}

} // namespace

PagePart readPagePart(const std::string& path, const stats::Category& category) {
    const Stretch stretch = stretchOf(category);
    return {stretch.begin, readFilePart(path, static_cast<std::int64_t>(stretch.begin),
                                        stretch.end - stretch.begin)};
}

std::uint16_t storedValue(const PagePart& part, const FieldRef& ref) {
    return storedValue(part.bytes, part.base, ref);
}

} // namespace qm::statsfile
