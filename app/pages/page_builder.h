// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "app/pages/control_spec.h"

class QWidget;

namespace qm::stats {
struct Category;
}

// Creates a page's controls from its layout, named and chained in tab order, after
// `follows` when given. The unit chooser lists the category's units, and a code list the
// entries of the category's field it shows; a page without either (the About page) needs
// no category.
void buildPage(QWidget* page, std::span<const ControlSpec> layout,
               const qm::stats::Category* category = nullptr, QWidget* follows = nullptr);
