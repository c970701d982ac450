// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "categories.h"

namespace qm::stats {

std::array<const Category*, 5> allCategories() {
    return {&kNavalUnits, &kAirUnits, &kVehicles, &kInfantry, &kBuildings};
}

} // namespace qm::stats
