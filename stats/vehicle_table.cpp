// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "categories.h"

namespace qm::stats {
namespace {

// Describes the Vehicles page as data: twenty units, fifteen fields and the file offset of each
// field for each unit. The tables are tied together by position alone. A unit's index here selects
// a row of offsets and a field's index selects the column, so Light Tank (3) and Cost (6) lead to
// element 3 * 15 + 6 = 51, which is 683680. The unit sets in the field table use the same indices,
// so moving a name here means moving its row and renumbering those sets.
constexpr std::string_view kUnits[] = {
    "Viceroid",     "Flame Tank",  "Stealth Tank", "Light Tank",       "Medium Tank",
    "Mammoth Tank", "Mobile HQ",   "SSM",          "Mobile Artillery", "Harvester",
    "MCV",          "Humm-Vee",    "NOD Buggy",    "Recon Bike",       "Rocket Launcher",
    "APC",          "Triceratops", "T-Rex",        "Velociraptor",     "Stegosaurus",
};

// The order is that of the offset columns, which is why Secondary Weapon stands before Primary
// Weapon: its offset is the lower one in each row. A new field needs a column in all twenty rows
// and an index in the reading order. wordFor names the units that keep the field in two bytes,
// written here as all but the listed ones. Viceroid's Cost takes 683311 and 683312, while
// Triceratops (16) has only the byte at 685537. For Hit Points the units with one byte are Stealth
// Tank, Mobile HQ, SSM, Mobile Artillery and Rocket Launcher.
constexpr Field kFields[] = {
    {.name = "Speed", .kind = FieldKind::Number, .controls = {"SpinEdit12"}, .label = "Label37"},
    {.name = "Armour", .kind = FieldKind::Armour, .controls = {"ComboBox16"}, .label = "Label36"},
    {.name = "Secondary Weapon",
     .kind = FieldKind::Weapon,
     .controls = {"ComboBox18"},
     .label = "Label39"},
    {.name = "Primary Weapon",
     .kind = FieldKind::Weapon,
     .controls = {"ComboBox17"},
     .label = "Label40"},
    {.name = "Side", .kind = FieldKind::Side, .controls = {"CheckBox27", "CheckBox28"}},
    {.name = "Build Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit8"},
     .label = "Label34"},
    // The dinosaurs keep their cost in one byte.
    {.name = "Cost",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit11"},
     .label = "Label32",
     .wordFor = ~units({16, 17, 18, 19}),
     .limit = LimitRule::AtField},
    {.name = "Sight", .kind = FieldKind::Number, .controls = {"SpinEdit23"}, .label = "Label69"},
    {.name = "Hit Points",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit10"},
     .label = "Label35",
     .wordFor = ~units({2, 6, 7, 8, 14}),
     .limit = LimitRule::AtField},
    {.name = "Cloaked", .kind = FieldKind::Flag, .controls = {"CheckBox14"}},
    {.name = "Buildable", .kind = FieldKind::Flag, .controls = {"CheckBox12"}},
    {.name = "Burst (2)", .kind = FieldKind::Flag, .controls = {"CheckBox5"}},
    {.name = "Invulnerable", .kind = FieldKind::Flag, .controls = {"CheckBox13"}},
    {.name = "Invisible", .kind = FieldKind::Flag, .controls = {"CheckBox29"}},
    {.name = "Tech Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit27"},
     .label = "Label33"},
};

// One row per unit, in chooser order; columns in field order.
// clang-format off
constexpr std::int32_t kOffsets[] = {
    683290, 683294, 683296, 683298, 683300, 683309, 683311, 683316, 683318, 683327, 683343, 683347, 683351, 683371, 683379, // Viceroid
    683414, 683418, 683420, 683422, 683424, 683433, 683435, 683440, 683442, 683451, 683467, 683471, 683475, 683495, 683503, // Flame Tank
    683538, 683542, 683544, 683546, 683548, 683557, 683559, 683564, 683566, 683572, 683588, 683592, 683596, 683616, 683624, // Stealth Tank
    683659, 683663, 683665, 683667, 683669, 683678, 683680, 683685, 683687, 683696, 683712, 683716, 683720, 683740, 683748, // Light Tank
    683783, 683787, 683789, 683791, 683793, 683802, 683804, 683809, 683811, 683820, 683836, 683840, 683844, 683864, 683872, // Medium Tank
    683907, 683911, 683913, 683915, 683917, 683926, 683928, 683933, 683935, 683944, 683960, 683964, 683968, 683988, 683999, // Mammoth Tank
    684031, 684035, 684037, 684039, 684041, 684050, 684052, 684057, 684059, 684065, 684081, 684085, 684089, 684109, 684117, // Mobile HQ
    684276, 684280, 684282, 684284, 684286, 684295, 684297, 684302, 684304, 684310, 684326, 684330, 684334, 684354, 684362, // SSM
    684397, 684401, 684403, 684405, 684407, 684416, 684418, 684423, 684425, 684431, 684447, 684451, 684455, 684475, 684483, // Mobile Artillery
    684518, 684522, 684524, 684526, 684528, 684537, 684539, 684544, 684546, 684555, 684571, 684575, 684579, 684599, 684610, // Harvester
    684645, 684649, 684651, 684653, 684655, 684664, 684666, 684671, 684673, 684682, 684698, 684702, 684706, 684726, 684737, // MCV
    684772, 684776, 684778, 684780, 684782, 684791, 684793, 684798, 684800, 684809, 684825, 684829, 684833, 684853, 684861, // Humm-Vee
    684896, 684900, 684902, 684904, 684906, 684915, 684917, 684922, 684924, 684933, 684949, 684953, 684957, 684977, 684997, // NOD Buggy
    685020, 685024, 685026, 685028, 685030, 685039, 685041, 685046, 685048, 685057, 685073, 685077, 685081, 685101, 685109, // Recon Bike
    685144, 685148, 685150, 685152, 685154, 685163, 685165, 685170, 685172, 685178, 685194, 685198, 685202, 685222, 685233, // Rocket Launcher
    685268, 685272, 685274, 685276, 685278, 685287, 685289, 685294, 685296, 685305, 685321, 685325, 685329, 685349, 685360, // APC
    685519, 685523, 685525, 685527, 685529, 685535, 685537, 685539, 685541, 685550, 685566, 685570, 685574, 685594, 685602, // Triceratops
    685637, 685641, 685643, 685645, 685647, 685653, 685655, 685657, 685659, 685668, 685684, 685688, 685692, 685712, 685720, // T-Rex
    685755, 685759, 685761, 685763, 685765, 685771, 685773, 685775, 685777, 685786, 685802, 685806, 685810, 685830, 685838, // Velociraptor
    685873, 685877, 685879, 685881, 685883, 685889, 685891, 685893, 685895, 685904, 685920, 685924, 685928, 685948, 685956, // Stegosaurus
};
// clang-format on

static_assert(std::size(kOffsets) == std::size(kUnits) * std::size(kFields));

// The fields as a player reads the page: line by line from the top, each line from the
// left.
constexpr std::uint8_t kReadingOrder[] = {6, 10, 4, 14, 5, 8, 0, 1, 7, 12, 11, 9, 13, 3, 2};
// This compares counts only. An edit must itself keep each index from 0 to 14 in the list exactly
// once, since a repeated index would pass while another field dropped out of the order. The
// numbers are positions in the field table: the list starts with 6, 10 and 4, which are Cost,
// Buildable and Side.
static_assert(std::size(kReadingOrder) == std::size(kFields));

} // namespace

// The tables have static storage, so views of them stay valid for the whole run. The stats file
// code tells pages apart by the address of their Category, so refer to this object and do not copy
// it: a FieldRef to a copy would not count as the same unit. The designators have to follow the
// order in which Category declares its members.
const Category kVehicles{.page = "TabSheet3",
                         .caption = "Vehicles",
                         .chooser = "ComboBox13",
                         .saveMessage = "Vehicle Data Saved",
                         .units = kUnits,
                         .fields = kFields,
                         .offsets = kOffsets,
                         .readingOrder = kReadingOrder};

} // namespace qm::stats
