// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "categories.h"

namespace qm::stats {
namespace {

// Describes the naval page as constant data: two units, the controls behind their fifteen fields,
// and where the file holds each unit's value for each field. The arrays are joined by position
// alone, and kNavalUnits gathers them for the code that loads and saves a page. A new unit
// therefore needs a name and a whole row of offsets.
constexpr std::string_view kUnits[] = {
    "GunBoat",
    "HoverCraft",
};

// A field's position here is its column in kOffsets and its number in kReadingOrder, so inserting
// or moving a field means changing both. Cost is field 6, so HoverCraft's cost is element 1 * 15 +
// 6 = 21 of kOffsets, 684173, and as a word it also takes up the byte at 684174.
constexpr Field kFields[] = {
    {.name = "Speed", .kind = FieldKind::Number, .controls = {"SpinEdit2"}, .label = "Label3"},
    {.name = "Armour", .kind = FieldKind::Armour, .controls = {"ComboBox3"}, .label = "Label4"},
    {.name = "Secondary Weapon",
     .kind = FieldKind::Weapon,
     .controls = {"ComboBox2"},
     .label = "Label6"},
    {.name = "Primary Weapon",
     .kind = FieldKind::Weapon,
     .controls = {"ComboBox5"},
     .label = "Label5",
     .emptyEntryAfterNone = true},
    {.name = "Side", .kind = FieldKind::Side, .controls = {"CheckBox24", "CheckBox25"}},
    {.name = "Build Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit33"},
     .label = "Label10"},
    {.name = "Cost",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit3"},
     .label = "Label1",
     .wordFor = kAllUnits},
    {.name = "Sight", .kind = FieldKind::Number, .controls = {"SpinEdit22"}, .label = "Label68"},
    {.name = "Hit Points",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit1"},
     .label = "Label7",
     .wordFor = kAllUnits},
    {.name = "Cloaked", .kind = FieldKind::Flag, .controls = {"CheckBox10"}},
    {.name = "Buildable", .kind = FieldKind::Flag, .controls = {"CheckBox1"}},
    {.name = "Burst (2)", .kind = FieldKind::Flag, .controls = {"CheckBox4"}},
    {.name = "Invulnerable", .kind = FieldKind::Flag, .controls = {"CheckBox11"}},
    {.name = "Invisible", .kind = FieldKind::Flag, .controls = {"CheckBox26"}},
    {.name = "Tech Level",
     .kind = FieldKind::Number,
     .controls = {"SpinEdit32"},
     .label = "Label2"},
};

// One row per unit, in chooser order; columns in field order.
// clang-format off
constexpr std::int32_t kOffsets[] = {
    685395, 685399, 685401, 685403, 685405, 685414, 685416, 685421, 685423, 685432, 685448, 685452, 685456, 685476, 685484, // GunBoat
    684152, 684156, 684158, 684160, 684162, 684171, 684173, 684178, 684180, 684189, 684205, 684209, 684213, 684233, 684241, // HoverCraft
};
// clang-format on

static_assert(std::size(kOffsets) == std::size(kUnits) * std::size(kFields));

// The fields as a player reads the page: line by line from the top, each line from the
// left.
constexpr std::uint8_t kReadingOrder[] = {10, 4, 6, 8, 14, 5, 7, 0, 1, 9, 12, 11, 13, 3, 2};
// Only the count is checked here; that 0 to 14 each appear once has to be kept by hand.
static_assert(std::size(kReadingOrder) == std::size(kFields));

} // namespace

// C++ wants designated initialisers in the order the members are declared, so these cannot be
// rearranged freely.
const Category kNavalUnits{.page = "TabSheet1",
                           .caption = "Naval Units",
                           .chooser = "ComboBox1",
                           .saveMessage = "Naval Units' Data Saved",
                           .units = kUnits,
                           .fields = kFields,
                           .offsets = kOffsets,
                           .readingOrder = kReadingOrder};

} // namespace qm::stats
