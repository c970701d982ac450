// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/control_spec.h"

namespace {

// clang-format off
const ControlSpec kLayout[] = {
    {.kind = ControlKind::Chooser, .name = "ComboBox19", .text = "Choose Unit", .geometry = {16, 16, 145, 21}},
    {.kind = ControlKind::Number, .name = "SpinEdit14", .geometry = {16, 64, 121, 22}, .limit = 30000},
    {.kind = ControlKind::Number, .name = "SpinEdit15", .geometry = {192, 160, 121, 22}, .limit = 127},
    {.kind = ControlKind::CodeList, .name = "ComboBox22", .geometry = {16, 216, 145, 21}},
    {.kind = ControlKind::Number, .name = "SpinEdit16", .geometry = {16, 160, 121, 22}, .limit = 127},
    {.kind = ControlKind::Number, .name = "SpinEdit24", .geometry = {224, 112, 81, 22}, .limit = 10},
    {.kind = ControlKind::CheckBox, .name = "CheckBox6", .text = "GDI", .geometry = {264, 24, 49, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox15", .text = "NOD", .geometry = {264, 40, 49, 17}},
    {.kind = ControlKind::Number, .name = "SpinEdit28", .geometry = {112, 112, 81, 22}, .limit = 99},
    {.kind = ControlKind::Number, .name = "SpinEdit29", .geometry = {16, 112, 81, 22}, .limit = 99},
    {.kind = ControlKind::SavePanel, .name = "Panel2", .geometry = {240, 208, 57, 25}, .colour = 0x00FF00},
    {.kind = ControlKind::Label, .name = "Label43", .text = "Cost", .geometry = {16, 48, 21, 13}},
    {.kind = ControlKind::Label, .name = "Label44", .text = "Tech Level", .geometry = {16, 96, 54, 13}},
    {.kind = ControlKind::Label, .name = "Label45", .text = "Build Level", .geometry = {112, 96, 52, 13}},
    {.kind = ControlKind::Label, .name = "Label46", .text = "Hit Points", .geometry = {192, 144, 45, 13}},
    {.kind = ControlKind::Label, .name = "Label47", .text = "Speed", .geometry = {16, 144, 31, 13}},
    {.kind = ControlKind::Label, .name = "Label50", .text = "Primary Weapon", .geometry = {16, 200, 78, 13}},
    {.kind = ControlKind::WrappedLabel, .name = "Label51", .text = "Sorry, I didn't include technician data!", .geometry = {16, 248, 177, 13}},
    {.kind = ControlKind::Label, .name = "Label70", .text = "Sight", .geometry = {224, 96, 24, 13}},
};
// clang-format on

} // namespace

// Supplies the rows of the infantry page, which layoutOf picks for kInfantry. Each Number row here
// carries its own limit, which makeControl passes to setLimit as it creates the control: 30000 for
// SpinEdit14 under "Cost", 99 for SpinEdit28 and SpinEdit29. The chooser row holds only its
// prompt; the unit names come from the category, so building this table without a category throws.
std::span<const ControlSpec> infantryLayout() {
    // Label51 is a wrapped label, so its height of 13 is a minimum: at width 177 it takes the
    // height its lines need. It starts at y 248 on a page 341 high, so it widens only if those
    // lines take more than 93 pixels. The plain labels do the reverse, keeping their height and
    // growing in width.
    return kLayout;
}
