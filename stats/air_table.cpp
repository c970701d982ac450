#include "categories.h"

namespace qm::stats {
namespace {

constexpr std::string_view kUnits[] = {
    "Orca", "Attack Chopper", "Transport Chopper", "Nod Airstrip Plane", "A-10",
};

// clang-format off
constexpr Field kFields[] = {
    {"Speed", FieldKind::Number, {"SpinEdit6"}, "Label25"},
    {"Armour", FieldKind::Armour, {"ComboBox12"}, "Label24"},
    {"Primary Weapon", FieldKind::Weapon, {"ComboBox10"}, "Label26"},
    {"Side", FieldKind::Side, {"CheckBox21", "CheckBox22"}},
    {"Build Level", FieldKind::Number, {"SpinEdit9"}, "Label22"},
    {"Cost", FieldKind::Number, {"SpinEdit4"}, "Label20", kAllUnits},
    {"Sight", FieldKind::Number, {"SpinEdit21"}, "Label67"},
    // One byte in the file, although its control goes up to 30000.
    {"Hit Points", FieldKind::Number, {"SpinEdit5"}, "Label23"},
    {"PayLoad (ammo)", FieldKind::Number, {"SpinEdit7"}, "Label29"},
    {"Buildable", FieldKind::FlagExactlyOne, {"CheckBox2"}},
    {"Invulnerable", FieldKind::FlagExactlyOne, {"CheckBox3"}},
    {"Units will attack this unit", FieldKind::FlagExactlyOne, {"CheckBox7"}},
    {"Selectable", FieldKind::FlagExactlyOne, {"CheckBox9"}},
    {"Landable", FieldKind::InvertedFlag, {"CheckBox19"}},
    {"Carry People", FieldKind::FlagExactlyOne, {"CheckBox23"}},
};
// clang-format on

// One row per unit, in chooser order; columns in field order.
// clang-format off
constexpr std::int32_t kOffsets[] = {
    2430, 2432, 2436, 2438, 2447, 2449, 2454, 2456, 2458, 2462, 2468, 2472, 2474, 2486, 2488, // Orca
    2330, 2332, 2336, 2338, 2347, 2349, 2354, 2356, 2358, 2362, 2368, 2372, 2374, 2386, 2388, // Attack Chopper
    2233, 2235, 2239, 2241, 2250, 2252, 2257, 2259, 2261, 2265, 2271, 2275, 2277, 2289, 2291, // Transport Chopper
    2528, 2532, 2536, 2538, 2547, 2549, 2554, 2556, 2558, 2562, 2568, 2572, 2574, 2586, 2588, // Nod Airstrip Plane
    2136, 2138, 2142, 2144, 2153, 2155, 2160, 2162, 2164, 2168, 2174, 2178, 2180, 2192, 2194,
};
// clang-format on

static_assert(std::size(kOffsets) == std::size(kUnits) * std::size(kFields));

} // namespace

const Category kAirUnits{"TabSheet2", "ComboBox7", "Aircraft Data Saved", kUnits, kFields,
                         kOffsets,    "Air Units"};

} // namespace qm::stats
