// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "categories.h"

namespace qm::stats {
namespace {

constexpr std::string_view kUnits[] = {
    "Orca", "Attack Chopper", "Transport Chopper", "Nod Airstrip Plane", "A-10",
};

constexpr Field kFields[] = {
    {.name = "Speed", .kind = FieldKind::Number, .controls = {"SpinEdit6"}, .label = "Label25"},
    {.name = "Armour", .kind = FieldKind::Armour, .controls = {"ComboBox12"}, .label = "Label24"},
    {.name = "Primary Weapon",
     .kind = FieldKind::Weapon,
     .controls = {"ComboBox10"},
     .label = "Label26"},
    {.name = "Side", .kind = FieldKind::Side, .controls = {"CheckBox21", "CheckBox22"}},
    {.name = "Build Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit9"},
     .label = "Label22"},
    {.name = "Cost",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit4"},
     .label = "Label20",
     .wordFor = kAllUnits},
    {.name = "Sight", .kind = FieldKind::Number, .controls = {"SpinEdit21"}, .label = "Label67"},
    // One byte in the file, although its control goes up to 30000.
    {.name = "Hit Points",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit5"},
     .label = "Label23"},
    {.name = "PayLoad (ammo)",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit7"},
     .label = "Label29"},
    {.name = "Buildable", .kind = FieldKind::FlagExactlyOne, .controls = {"CheckBox2"}},
    {.name = "Invulnerable", .kind = FieldKind::FlagExactlyOne, .controls = {"CheckBox3"}},
    {.name = "Units will attack this unit",
     .kind = FieldKind::FlagExactlyOne,
     .controls = {"CheckBox7"}},
    {.name = "Selectable", .kind = FieldKind::FlagExactlyOne, .controls = {"CheckBox9"}},
    {.name = "Landable", .kind = FieldKind::InvertedFlag, .controls = {"CheckBox19"}},
    {.name = "Carry People", .kind = FieldKind::FlagExactlyOne, .controls = {"CheckBox23"}},
};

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

// The fields as a player reads the page: line by line from the top, each line from the
// left.
constexpr std::uint8_t kReadingOrder[] = {3, 5, 9, 4, 7, 11, 6, 0, 8, 1, 2, 10, 12, 14, 13};
static_assert(std::size(kReadingOrder) == std::size(kFields));

} // namespace

const Category kAirUnits{.page = "TabSheet2",
                         .caption = "Air Units",
                         .chooser = "ComboBox7",
                         .saveMessage = "Aircraft Data Saved",
                         .units = kUnits,
                         .fields = kFields,
                         .offsets = kOffsets,
                         .readingOrder = kReadingOrder};

} // namespace qm::stats
