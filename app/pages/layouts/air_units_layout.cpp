// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/control_spec.h"

namespace {

// clang-format off
const ControlSpec kLayout[] = {
    {.kind = ControlKind::Chooser, .name = "ComboBox7", .text = "Choose Unit", .geometry = {16, 16, 145, 21}},
    {.kind = ControlKind::CodeList, .name = "ComboBox10", .geometry = {16, 256, 145, 21}},
    {.kind = ControlKind::Number, .name = "SpinEdit4", .geometry = {16, 64, 121, 22}, .limit = 30000},
    {.kind = ControlKind::Number, .name = "SpinEdit5", .geometry = {216, 104, 121, 22}, .limit = 30000},
    {.kind = ControlKind::Number, .name = "SpinEdit6", .geometry = {16, 200, 65, 22}, .limit = 127},
    {.kind = ControlKind::CheckBox, .name = "CheckBox2", .text = "Buildable", .geometry = {216, 56, 97, 17}},
    {.kind = ControlKind::CodeList, .name = "ComboBox12", .geometry = {192, 200, 97, 21}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox7", .text = "Units will attack this unit", .geometry = {16, 152, 137, 17}},
    {.kind = ControlKind::Number, .name = "SpinEdit7", .geometry = {96, 200, 73, 22}, .limit = 127},
    {.kind = ControlKind::Number, .name = "SpinEdit21", .geometry = {216, 152, 129, 22}, .limit = 10},
    {.kind = ControlKind::CheckBox, .name = "CheckBox3", .text = "Invulnerable", .geometry = {184, 240, 97, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox9", .text = "Selectable", .geometry = {184, 264, 97, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox19", .text = "Landable", .geometry = {280, 264, 97, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox21", .text = "GDI", .geometry = {312, 8, 49, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox22", .text = "NOD", .geometry = {312, 24, 57, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox23", .text = "Carry People", .geometry = {280, 240, 89, 17}},
    {.kind = ControlKind::Number, .name = "SpinEdit9", .geometry = {112, 112, 73, 22}, .limit = 99},
    {.kind = ControlKind::SavePanel, .name = "Panel4", .geometry = {24, 104, 57, 25}, .colour = 0xFF0000},
    {.kind = ControlKind::Label, .name = "Label20", .text = "Cost", .geometry = {16, 48, 21, 13}},
    {.kind = ControlKind::Label, .name = "Label22", .text = "Build Level", .geometry = {112, 96, 52, 13}},
    {.kind = ControlKind::Label, .name = "Label23", .text = "Hit Points", .geometry = {216, 88, 45, 13}},
    {.kind = ControlKind::Label, .name = "Label24", .text = "Armour", .geometry = {192, 184, 33, 13}},
    {.kind = ControlKind::Label, .name = "Label25", .text = "Speed", .geometry = {16, 184, 31, 13}},
    {.kind = ControlKind::Label, .name = "Label26", .text = "Primary Weapon", .geometry = {16, 240, 78, 13}},
    {.kind = ControlKind::Label, .name = "Label29", .text = "PayLoad (ammo)", .geometry = {96, 184, 79, 13}},
    {.kind = ControlKind::Label, .name = "Label67", .text = "Sight", .geometry = {216, 136, 24, 13}},
    {.kind = ControlKind::WrappedLabel, .name = "Label31", .text = "ARGH, I can't find the offset for tech level! This is used in multiplayer only, so I might not use it, but the program seems incomplete without it. Can anyone help me?????", .geometry = {16, 288, 347, 39}},
};
// clang-format on

} // namespace

// The order of the rows matters, not only their geometry: the focusable controls come first in tab
// order, which is why ComboBox10 follows the chooser although it sits low on the page. A new
// focusable control belongs before Label20, the first label. The names are keys: change markers
// look controls up by the names in the category's fields and silently skip one they cannot find,
// and CellPage files each Number's limit under its name. With SpinEdit21 limited to 10, a value of
// 12 set there is kept as 10 unless a later setLimit changes the bound.
std::span<const ControlSpec> airUnitsLayout() {
    // The array converts to a span that points at the table and takes its length from it, so an
    // added row needs no count changed. The table lives as long as the program and its names and
    // texts are string literals, so a caller may keep the span or views into it without copying. A
    // row that leaves out .limit gets 0, which means no upper bound.
    return kLayout;
}
