#pragma once

#include <cstdint>
#include <span>

#include "category.h"

namespace qm {
class GameFile;
}

namespace qm::stats {

class PageView;

// The upper limits that follow the chosen unit and are set before its load.
void applyLimitsBeforeLoad(const Category& category, int unit, PageView& page);

// Reads one unit's fields, in field order, into the page. The unit is the one selected
// in the page's chooser; it decides the width, limit and presence of the fields.
void loadRecord(const Category& category, std::span<const std::int32_t> offsets, GameFile& file,
                PageView& page);

// Checks every field first and writes nothing when one does not fit (RangeError); then
// writes them in field order.
void saveRecord(const Category& category, std::span<const std::int32_t> offsets, GameFile& file,
                const PageView& page);

} // namespace qm::stats
