// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/control_spec.h"

namespace {

// clang-format off
const ControlSpec kLayout[] = {
    {.kind = ControlKind::Chooser, .name = "ComboBox25", .text = "Choose Structure", .geometry = {16, 16, 145, 21}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox18", .text = "Buildable", .geometry = {192, 16, 65, 17}},
    {.kind = ControlKind::Number, .name = "SpinEdit17", .geometry = {16, 64, 121, 22}},
    {.kind = ControlKind::Number, .name = "SpinEdit18", .geometry = {216, 112, 121, 22}},
    {.kind = ControlKind::CodeList, .name = "ComboBox28", .geometry = {200, 160, 145, 21}},
    {.kind = ControlKind::CodeList, .name = "ComboBox29", .geometry = {16, 208, 145, 21}},
    {.kind = ControlKind::Number, .name = "SpinEdit20", .geometry = {16, 160, 121, 22}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox20", .text = "Invulnerable", .geometry = {16, 256, 97, 17}},
    {.kind = ControlKind::Number, .name = "SpinEdit25", .geometry = {192, 64, 121, 22}, .limit = 10},
    {.kind = ControlKind::Number, .name = "SpinEdit19", .geometry = {208, 208, 65, 22}},
    {.kind = ControlKind::Number, .name = "SpinEdit26", .geometry = {296, 208, 57, 22}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox8", .text = "Burst (2)", .geometry = {16, 232, 81, 17}},
    {.kind = ControlKind::SavePanel, .name = "Panel1", .geometry = {120, 248, 57, 25}, .colour = 0x008080},
    {.kind = ControlKind::Number, .name = "SpinEdit30", .geometry = {16, 112, 81, 22}, .limit = 99},
    {.kind = ControlKind::Number, .name = "SpinEdit31", .geometry = {112, 112, 73, 22}, .limit = 99},
    {.kind = ControlKind::CheckBox, .name = "CheckBox16", .text = "GDI", .geometry = {320, 8, 49, 17}},
    {.kind = ControlKind::CheckBox, .name = "CheckBox17", .text = "NOD", .geometry = {320, 24, 49, 17}},
    {.kind = ControlKind::CodeList, .name = "ComboBox8", .geometry = {208, 256, 145, 21}},
    {.kind = ControlKind::Label, .name = "Label8", .text = "Cost", .geometry = {16, 48, 21, 13}},
    {.kind = ControlKind::Label, .name = "Label28", .text = "Tech Level", .geometry = {16, 96, 54, 13}},
    {.kind = ControlKind::Label, .name = "Label41", .text = "Build Level", .geometry = {112, 96, 52, 13}},
    {.kind = ControlKind::Label, .name = "Label42", .text = "Hit Points", .geometry = {216, 96, 45, 13}},
    {.kind = ControlKind::Label, .name = "Label53", .text = "Primary Weapon", .geometry = {16, 192, 78, 13}},
    {.kind = ControlKind::Label, .name = "Label55", .text = "Tiberium Storage", .geometry = {16, 144, 80, 13}},
    {.kind = ControlKind::Label, .name = "Label56", .text = "Armour", .geometry = {200, 144, 33, 13}},
    {.kind = ControlKind::Label, .name = "Label71", .text = "Sight", .geometry = {192, 48, 24, 13}},
    {.kind = ControlKind::Label, .name = "Label52", .text = "Power Req.", .geometry = {208, 192, 56, 13}},
    {.kind = ControlKind::Label, .name = "Label72", .text = "Power Made", .geometry = {296, 192, 60, 13}},
    {.kind = ControlKind::Label, .name = "Label48", .text = "Construction Type", .geometry = {208, 240, 86, 13}},
    {.kind = ControlKind::Label, .name = "Label57", .text = "Nope, no civilian buildings here either...", .geometry = {16, 280, 185, 13}},
    {.kind = ControlKind::WrappedLabel, .name = "Label49", .text = "I don't know all the offsets for the information of Concrete walls, Sandbags and Cyclone fences. Any values you see here are nonsense: they'll all be 77. That's why they're disabled in the editor. Cost works.", .geometry = {16, 296, 340, 39}},
};
// clang-format on

} // namespace

// Holds the buildings page as a constant table of controls and hands out a view of it, which
// layoutOf returns for kBuildings and buildPage can turn into widgets, one per row. Row order
// matters: buildPage creates the controls from top to bottom and chains those that take focus in
// that same order, whatever their positions. Names tie the rows to the category: a code list gets
// its entries, and a caption its control, by looking names up in the category's fields. Renaming a
// list here alone therefore ends in a logic_error while the page is being built.
std::span<const ControlSpec> buildingsLayout() {
    // The span only points at kLayout, which has static storage, so it stays valid after the
    // return, and its length follows the number of rows. Positions are pixels on a page of 377 by
    // 341 (385 - 8 and 369 - 28 in page_builder.cpp). Label49 starts at y 296, which leaves it 45
    // pixels: if its text needs more at width 340, place widens it by 4 at a time up to 361, where
    // x 16 plus the width meets the page's edge.
    return kLayout;
}
