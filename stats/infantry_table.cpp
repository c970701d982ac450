// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "categories.h"

namespace qm::stats {
namespace {

constexpr std::string_view kUnits[] = {
    "Minigunner", "Grenadier",        "Flame Thrower", "Rocket Infantry",
    "Engineer",   "Chemical Warrior", "Commando",
};

constexpr Field kFields[] = {
    {.name = "Speed", .kind = FieldKind::Number, .controls = {"SpinEdit16"}, .label = "Label47"},
    {.name = "Primary Weapon",
     .kind = FieldKind::Weapon,
     .controls = {"ComboBox22"},
     .label = "Label50"},
    {.name = "Side", .kind = FieldKind::Side, .controls = {"CheckBox6", "CheckBox15"}},
    {.name = "Build Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit28"},
     .label = "Label45"},
    // "Minigunner" keeps its cost in one byte.
    {.name = "Cost",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit14"},
     .label = "Label43",
     .wordFor = units({1, 2, 3, 4, 5, 6})},
    {.name = "Sight", .kind = FieldKind::Number, .controls = {"SpinEdit24"}, .label = "Label70"},
    {.name = "Hit Points",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit15"},
     .label = "Label46"},
    {.name = "Tech Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit29"},
     .label = "Label44"},
};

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

// The fields as a player reads the page: line by line from the top, each line from the
// left.
constexpr std::uint8_t kReadingOrder[] = {4, 2, 7, 3, 5, 0, 6, 1};
static_assert(std::size(kReadingOrder) == std::size(kFields));

} // namespace

const Category kInfantry{.page = "TabSheet4",
                         .caption = "Infantry",
                         .chooser = "ComboBox19",
                         .saveMessage = "Infantry Data has been saved",
                         .units = kUnits,
                         .fields = kFields,
                         .offsets = kOffsets,
                         .readingOrder = kReadingOrder};

} // namespace qm::stats
