// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "category.h"

namespace qm::stats {

extern const Category kInfantry;
extern const Category kVehicles;
extern const Category kAirUnits;
extern const Category kNavalUnits;
extern const Category kBuildings;

// Every category, in the order of the pages' tabs.
std::array<const Category*, 5> allCategories();

} // namespace qm::stats
