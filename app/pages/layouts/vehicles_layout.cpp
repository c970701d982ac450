// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/control_spec.h"

namespace {

// clang-format off
const ControlSpec kLayout[] = {
    {.kind = ControlKind::Chooser, .name = "ComboBox13", .text = "Choose Unit", .geometry = {16, 16, 145, 21}},
    {.kind = ControlKind::Number, .name = "SpinEdit10", .geometry = {216, 112, 121, 22}},
    {.kind = ControlKind::Number, .name = "SpinEdit11", .geometry = {16, 64, 121, 22}},
    {.kind = ControlKind::Number, .name = "SpinEdit12", .geometry = {16, 160, 97, 22}},
    {.kind = ControlKind::CodeList, .name = "ComboBox16", .geometry = {176, 160, 145, 21}},
    {.kind = ControlKind::CodeList, .name = "ComboBox17", .geometry = {16, 272, 145, 21}},
    {.kind = ControlKind::CodeList, .name = "ComboBox18", .geometry = {184, 272, 145, 21}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox12", .text = "Buildable", .geometry = {176, 56, 73, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox13", .text = "Invulnerable", .geometry = {184, 192, 97, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox14", .text = "Cloaked", .geometry = {264, 192, 97, 17}},
    {.kind = ControlKind::Number, .name = "SpinEdit23", .geometry = {16, 216, 97, 22}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox5", .text = "Burst (2)", .geometry = {184, 208, 65, 17}},
    {.kind = ControlKind::SavePanel, .name = "Panel3", .geometry = {280, 224, 57, 25}, .colour = 0x0000FF},
    {.kind = ControlKind::Number, .name = "SpinEdit8", .geometry = {112, 112, 73, 22}},
    {.kind = ControlKind::Number, .name = "SpinEdit27", .geometry = {16, 112, 73, 22}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox27", .text = "GDI", .geometry = {312, 24, 41, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox28", .text = "NOD", .geometry = {312, 40, 49, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox29", .text = "Invisible", .geometry = {184, 224, 57, 17}},
    {.kind = ControlKind::Label, .name = "Label32", .text = "Cost", .geometry = {16, 48, 21, 13}},
    {.kind = ControlKind::Label, .name = "Label33", .text = "Tech Level", .geometry = {16, 96, 54, 13}},
    {.kind = ControlKind::Label, .name = "Label34", .text = "Build Level", .geometry = {112, 96, 52, 13}},
    {.kind = ControlKind::Label, .name = "Label35", .text = "Hit Points", .geometry = {216, 96, 45, 13}},
    {.kind = ControlKind::Label, .name = "Label36", .text = "Armour", .geometry = {176, 144, 33, 13}},
    {.kind = ControlKind::Label, .name = "Label37", .text = "Speed", .geometry = {16, 144, 31, 13}},
    {.kind = ControlKind::Label, .name = "Label39", .text = "Secondary Weapon", .geometry = {184, 256, 95, 13}},
    {.kind = ControlKind::Label, .name = "Label40", .text = "Primary Weapon", .geometry = {16, 256, 78, 13}},
    {.kind = ControlKind::Label, .name = "Label69", .text = "Sight", .geometry = {16, 200, 24, 13}},
    {.kind = ControlKind::WrappedLabel, .name = "Label21", .text = "Yep, you're seeing 'em correctly: the dinos cost nothing. They can actually cost a negative value, but I might not add that feature to Quartermaster.", .geometry = {16, 304, 352, 26}},
};
// clang-format on

} // namespace

// Describes the vehicles page row by row, for layoutOf to return when the category is kVehicles.
// No Number row sets a limit, so makeControl hands setLimit the value ControlSpec gives an omitted
// member. Each of the three code lists must be the first control of some field in the category:
// entriesFor compares only controls[0], and throws when none matches. The chooser's name must
// equal the category's chooser member, because PageController looks it up by that name and uses
// the result at once.
std::span<const ControlSpec> vehiclesLayout() {
    // Label21 has 37 pixels from y 304 to the bottom of the page. If its text needs more at width
    // 352, place tries 356, then 360, then 361 instead of 364, since std::min stops it at 377 -
    // 16, and it widens no further. The colour of Panel3 is read as 0xRRGGBB, so 0x0000FF is pure
    // blue and not red.
    return kLayout;
}
