// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "stats/category.h"

// Finding pages, units and fields by the names a stats file and the command line use:
// the tab caption, the name in the unit chooser and the field's name, exactly.
namespace qm::statsfile {

struct UnitRef {
    const stats::Category* category = nullptr;
    int unit = 0;
    friend bool operator==(const UnitRef&, const UnitRef&) = default;
};

const stats::Category* pageNamed(std::string_view caption);
std::optional<std::size_t> fieldNamed(const stats::Category& category, std::string_view name);

// Reads "PAGE: UNIT"; on failure, says why in `error`.
std::optional<UnitRef> unitNamed(std::string_view title, std::string& error);

} // namespace qm::statsfile
