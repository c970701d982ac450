// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "categories.h"

namespace qm::stats {
namespace {

// "Sandbag", "Fence" and "Concrete Wall" have offsets for four fields only; the rest are
// held as 0, read from the file's first byte and never written.
constexpr UnitSet kWalls = units({19, 20, 21});

constexpr std::string_view kUnits[] = {
    "Temple of NOD",
    "Advanced Comm.",
    "Weapons Factory",
    "Guard Tower",
    "Adv. Guard Tower",
    "Obelisk of Light",
    "Turret",
    "Construction Yard",
    "Refinery",
    "Silo",
    "Helipad",
    "Comm. Center",
    "SAM Site",
    "Airstrip",
    "Power Plant",
    "Adv. Power Plant",
    "Barracks",
    "Hand of NOD",
    "Repair Bay",
    "Sandbag",
    "Fence",
    "Concrete Wall",
};

constexpr Field kFields[] = {
    {.name = "Power Req.",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit19"},
     .label = "Label52",
     .wordFor = units({0, 1, 5}),
     .limit = LimitRule::BeforeLoad,
     .absentFor = kWalls},
    // A wall leaves Power Made's limit as the structure chosen before it set it.
    {.name = "Power Made",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit26"},
     .label = "Label72",
     .wordFor = units({15}),
     .limit = LimitRule::BeforeLoad,
     .limitKeptFor = kWalls,
     .absentFor = kWalls},
    {.name = "Tiberium Storage",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit20"},
     .label = "Label55",
     .wordFor = units({8, 9}),
     .limit = LimitRule::BeforeLoad,
     .absentFor = kWalls},
    {.name = "Armour",
     .kind = FieldKind::Armour,
     .controls = {"ComboBox28"},
     .label = "Label56",
     .absentFor = kWalls},
    {.name = "Primary Weapon",
     .kind = FieldKind::Weapon,
     .controls = {"ComboBox29"},
     .label = "Label53",
     .absentFor = kWalls},
    {.name = "Side",
     .kind = FieldKind::Side,
     .controls = {"CheckBox16", "CheckBox17"},
     .absentFor = kWalls},
    {.name = "Build Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit31"},
     .label = "Label41"},
    {.name = "Cost",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit17"},
     .label = "Label8",
     .wordFor = ~kWalls,
     .limit = LimitRule::BeforeLoad},
    {.name = "Sight",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit25"},
     .label = "Label71",
     .absentFor = kWalls},
    {.name = "Hit Points",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit18"},
     .label = "Label42",
     .wordFor = ~kWalls,
     .limit = LimitRule::BeforeLoad},
    {.name = "Construction Type",
     .kind = FieldKind::Construction,
     .controls = {"ComboBox8"},
     .label = "Label48",
     .absentFor = kWalls},
    {.name = "Buildable", .kind = FieldKind::Flag, .controls = {"CheckBox18"}},
    {.name = "Burst (2)", .kind = FieldKind::Flag, .controls = {"CheckBox8"}, .absentFor = kWalls},
    {.name = "Invulnerable",
     .kind = FieldKind::Flag,
     .controls = {"CheckBox20"},
     .absentFor = kWalls},
    {.name = "Tech Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit30"},
     .label = "Label28",
     .absentFor = kWalls},
};

// One row per unit, in chooser order; columns in field order.
// clang-format off
constexpr std::int32_t kOffsets[] = {
    40210, 40215, 40217, 40221, 40225, 40227, 40236, 40238, 40243, 40245, 40252, 40258, 40262, 40268, 40298, // Temple of NOD
    40341, 40346, 40348, 40352, 40356, 40358, 40367, 40369, 40374, 40376, 40388, 40394, 40398, 40402, 40432, // Advanced Comm.
    40478, 40480, 40482, 40486, 40490, 40492, 40501, 40503, 40508, 40510, 40517, 40523, 40527, 40533, 40566, // Weapons Factory
    40606, 40608, 40610, 40614, 40618, 40620, 40629, 40631, 40636, 40638, 40645, 40651, 40655, 40661, 40694, // Guard Tower
    40737, 40739, 40741, 40745, 40749, 40751, 40760, 40762, 40767, 40769, 40776, 40782, 40786, 40792, 40822, // Adv. Guard Tower
    40865, 40870, 40872, 40876, 40880, 40882, 40891, 40893, 40898, 40900, 40907, 40913, 40917, 40923, 40953, // Obelisk of Light
    40993, 40995, 40997, 41001, 41005, 41007, 41019, 41021, 41026, 41028, 41038, 41044, 41048, 41054, 41087, // Turret
    41127, 41129, 41131, 41135, 41139, 41141, 41150, 41152, 41157, 41159, 41166, 41172, 41176, 41182, 41212, // Construction Yard
    41255, 41257, 41259, 41266, 41270, 41272, 41281, 41283, 41288, 41290, 41297, 41303, 41307, 41313, 41346, // Refinery
    41386, 41388, 41390, 41397, 41401, 41403, 41412, 41414, 41419, 41421, 41428, 41434, 41438, 41444, 41477, // Silo
    41517, 41519, 41521, 41525, 41529, 41531, 41540, 41542, 41547, 41549, 41556, 41562, 41566, 41572, 41605, // Helipad
    41648, 41650, 41652, 41656, 41660, 41662, 41671, 41673, 41678, 41680, 41690, 41696, 41700, 41706, 41739, // Comm. Center
    41782, 41784, 41786, 41790, 41794, 41796, 41808, 41810, 41815, 41817, 41824, 41830, 41834, 41840, 41873, // SAM Site
    41916, 41918, 41920, 41924, 41928, 41930, 41942, 41944, 41949, 41951, 41958, 41964, 41968, 41974, 42007, // Airstrip
    42050, 42052, 42054, 42058, 42062, 42064, 42073, 42075, 42080, 42082, 42089, 42095, 42099, 42105, 42135, // Power Plant
    42178, 42180, 42185, 42189, 42193, 42195, 42204, 42206, 42211, 42213, 42220, 42226, 42230, 42236, 42269, // Adv. Power Plant
    42571, 42573, 42575, 42579, 42583, 42585, 42594, 42596, 42601, 42603, 42610, 42616, 42620, 42626, 42659, // Barracks
    42708, 42710, 42712, 42716, 42720, 42722, 42731, 42733, 42738, 42740, 42747, 42753, 42757, 42763, 42796, // Hand of NOD
    42964, 42966, 42968, 42972, 42976, 42978, 42987, 42989, 42994, 42996, 43003, 43009, 43013, 43019, 43052, // Repair Bay
    0, 0, 0, 0, 0, 0, 47781, 47783, 0, 47787, 0, 47797, 0, 0, 0, // Sandbag
    0, 0, 0, 0, 0, 0, 47900, 47902, 0, 47906, 0, 47916, 0, 0, 0, // Fence
    0, 0, 0, 0, 0, 0, 48024, 48026, 0, 48030, 0, 48040, 0, 0, 0, // Concrete Wall
};
// clang-format on

static_assert(std::size(kOffsets) == std::size(kUnits) * std::size(kFields));

// The fields as a player reads the page: line by line from the top, each line from the
// left.
constexpr std::uint8_t kReadingOrder[] = {11, 5, 7, 8, 14, 6, 9, 2, 3, 4, 0, 1, 12, 10, 13};
static_assert(std::size(kReadingOrder) == std::size(kFields));

} // namespace

const Category kBuildings{.page = "TabSheet5",
                          .caption = "Buildings",
                          .chooser = "ComboBox25",
                          .saveMessage = "Building Data Saved",
                          .units = kUnits,
                          .fields = kFields,
                          .offsets = kOffsets,
                          .readingOrder = kReadingOrder};

} // namespace qm::stats
