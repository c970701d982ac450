// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/control_spec.h"

namespace {

// clang-format off
const ControlSpec kLayout[] = {
    {.kind = ControlKind::Chooser, .name = "ComboBox1", .text = "Choose Unit", .geometry = {16, 16, 145, 21}},
    {.kind = ControlKind::CodeList, .name = "ComboBox3", .geometry = {112, 168, 73, 21}},
    {.kind = ControlKind::CodeList, .name = "ComboBox5", .geometry = {16, 232, 145, 21}},
    {.kind = ControlKind::Number, .name = "SpinEdit1", .geometry = {200, 72, 121, 22}, .limit = 30000},
    {.kind = ControlKind::Number, .name = "SpinEdit2", .geometry = {16, 168, 65, 22}, .limit = 127},
    {.kind = ControlKind::Number, .name = "SpinEdit3", .geometry = {16, 64, 121, 22}, .limit = 30000},
    {.kind = ControlKind::CheckBox, .name = "CheckBox1", .text = "Buildable", .geometry = {176, 32, 97, 17}},
    {.kind = ControlKind::CodeList, .name = "ComboBox2", .geometry = {192, 232, 145, 21}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox4", .text = "Burst (2)", .geometry = {192, 184, 97, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox10", .text = "Cloaked", .geometry = {192, 152, 81, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox11", .text = "Invulnerable", .geometry = {192, 168, 97, 17}},
    {.kind = ControlKind::Number, .name = "SpinEdit22", .geometry = {200, 120, 113, 22}, .limit = 10},
    {.kind = ControlKind::SavePanel, .name = "Panel5", .geometry = {296, 280, 57, 25}, .colour = 0x800080},
    {.kind = ControlKind::CheckBox, .name = "CheckBox24", .text = "GDI", .geometry = {320, 8, 41, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox25", .text = "NOD", .geometry = {320, 24, 49, 17}},
    {.kind = ControlKind::Number, .name = "SpinEdit32", .geometry = {16, 112, 65, 22}, .limit = 99},
    {.kind = ControlKind::Number, .name = "SpinEdit33", .geometry = {112, 112, 65, 22}, .limit = 99},
    {.kind = ControlKind::CheckBox, .name = "CheckBox26", .text = "Invisible", .geometry = {280, 152, 57, 17}},
    {.kind = ControlKind::Label, .name = "Label1", .text = "Cost", .geometry = {16, 48, 21, 13}},
    {.kind = ControlKind::Label, .name = "Label2", .text = "Tech Level", .geometry = {16, 96, 54, 13}},
    {.kind = ControlKind::Label, .name = "Label3", .text = "Speed", .geometry = {16, 152, 31, 13}},
    {.kind = ControlKind::Label, .name = "Label4", .text = "Armour", .geometry = {112, 152, 33, 13}},
    {.kind = ControlKind::Label, .name = "Label5", .text = "Primary Weapon", .geometry = {16, 216, 78, 13}},
    {.kind = ControlKind::Label, .name = "Label6", .text = "Secondary Weapon", .geometry = {192, 216, 95, 13}},
    {.kind = ControlKind::Label, .name = "Label7", .text = "Hit Points", .geometry = {200, 56, 45, 13}},
    {.kind = ControlKind::WrappedLabel, .name = "Label9", .text = "NOTE: It isn't advisable to make Naval Units buildable because the gunboat will just patrol the area around your base and the hovercraft will just go away without doing anything at all.", .geometry = {16, 280, 258, 52}},
    {.kind = ControlKind::Label, .name = "Label10", .text = "Build Level", .geometry = {112, 96, 52, 13}},
    {.kind = ControlKind::Label, .name = "Label68", .text = "Sight", .geometry = {200, 104, 24, 13}},
};
// clang-format on

} // namespace

// Lists the controls of the naval units page, which layoutOf returns for kNavalUnits. The rows do
// not follow the screen: ComboBox3 at y 168 and ComboBox5 at y 232 stand before SpinEdit3 at y 64.
// Since buildPage links the controls that take focus in row order, moving a row changes the path
// of the Tab key, while changing a geometry does not. Plain labels take no focus and are skipped
// in that chain. The table needs exactly one SavePanel row, because PageController finds the panel
// by its type and not by its name.
std::span<const ControlSpec> navalUnitsLayout() {
    // Label9 begins at y 280, so its lines have 61 pixels before the bottom of the page at 341.
    // Where a wider font needs more, it grows from 258 in steps of 4, and at 282 its right edge, x
    // 298, passes the left edge of Panel5 at x 296. makeControl lowers every label in the stacking
    // order, so the panel stays on top of the note there.
    return kLayout;
}
