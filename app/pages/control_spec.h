// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QRgb>
#include <span>
#include <string_view>

#include "stats/category.h"

enum class ControlKind {
    Chooser,
    Number,
    CodeList, // its entries are those of the table's field shown in it
    CheckBox,
    SavePanel,
    Label,
    WrappedLabel,
};

// One control of a page as laid out at 96 dpi, relative to the page. A page lists its
// focusable controls in tab order, then its labels.
struct ControlSpec {
    ControlKind kind;
    std::string_view name;
    std::string_view text = {};
    QRect geometry;
    int limit = 0; // upper limit of a numeric control; 0 is none
    QRgb colour = 0;
};

std::span<const ControlSpec> infantryLayout();
std::span<const ControlSpec> vehiclesLayout();
std::span<const ControlSpec> airUnitsLayout();
std::span<const ControlSpec> navalUnitsLayout();
std::span<const ControlSpec> buildingsLayout();
// The layout of the category's page: the one place a category meets its page.
std::span<const ControlSpec> layoutOf(const qm::stats::Category& category);
