#include "categories.h"

namespace qm::stats {

std::array<const Category*, 5> allCategories() {
    return {&kNavalUnits, &kAirUnits, &kVehicles, &kInfantry, &kBuildings};
}

} // namespace qm::stats
