#include "categories.h"

namespace qm::stats {
namespace {

constexpr std::string_view kUnits[] = {
    "Minigunner", "Grenadier",        "Flame Thrower", "Rocket Infantry",
    "Engineer",   "Chemical Warrior", "Commando",
};

// clang-format off
constexpr Field kFields[] = {
    {"Speed", FieldKind::Number, {"SpinEdit16"}, "Label47"},
    {"Primary Weapon", FieldKind::Weapon, {"ComboBox22"}, "Label50"},
    {"Side", FieldKind::Side, {"CheckBox6", "CheckBox15"}},
    {"Build Level", FieldKind::Number, {"SpinEdit28"}, "Label45"},
    // "Minigunner" keeps its cost in one byte.
    {"Cost", FieldKind::Number, {"SpinEdit14"}, "Label43", units({1, 2, 3, 4, 5, 6})},
    {"Sight", FieldKind::Number, {"SpinEdit24"}, "Label70"},
    {"Hit Points", FieldKind::Number, {"SpinEdit15"}, "Label46"},
    {"Tech Level", FieldKind::Number, {"SpinEdit29"}, "Label44"},
};
// clang-format on

// One row per unit, in chooser order; columns in field order.
// clang-format off
constexpr std::int32_t kOffsets[] = {
    256132, 256136, 256138, 256147, 256149, 256151, 256153, 256194, // Minigunner
    256208, 256212, 256214, 256223, 256225, 256230, 256232, 256273, // Grenadier
    256372, 256376, 256378, 256387, 256389, 256394, 256396, 256437, // Flame Thrower
    256290, 256294, 256296, 256305, 256307, 256312, 256314, 256355, // Rocket Infantry
    256539, 256543, 256545, 256554, 256556, 256561, 256563, 256604, // Engineer
    256454, 256458, 256460, 256469, 256471, 256476, 256478, 256522, // Chemical Warrior
    256621, 256625, 256627, 256636, 256638, 256643, 256645, 256689, // Commando
};
// clang-format on

static_assert(std::size(kOffsets) == std::size(kUnits) * std::size(kFields));

} // namespace

const Category kInfantry{"TabSheet4", "ComboBox19", "Infantry Data has been saved", kUnits, kFields,
                         kOffsets,    "Infantry"};

} // namespace qm::stats
