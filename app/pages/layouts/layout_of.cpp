// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <stdexcept>
#include <string>

#include "app/pages/control_spec.h"
#include "stats/categories.h"

using namespace qm::stats;

// Maps a category to its page layout by comparing addresses, not contents, so a copy of one of
// these tables matches nothing and ends at the throw.
std::span<const ControlSpec> layoutOf(const Category& category) {
    if (&category == &kInfantry)
        return infantryLayout();
    if (&category == &kVehicles)
        return vehiclesLayout();
    if (&category == &kAirUnits)
        return airUnitsLayout();
    if (&category == &kNavalUnits)
        return navalUnitsLayout();
    if (&category == &kBuildings)
        return buildingsLayout();
    // A new category needs its own branch above, or it fails here.
    throw std::logic_error("no layout for " + std::string(category.page));
}
