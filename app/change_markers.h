// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "stats/category.h"
#include "unit_values.h"

class QWidget;

// Tints each field control of the page whose stored value differs from the backup's and
// tells screen readers so; gives every field control the backup's value as its tooltip.
// Without the backup's values every marker and tooltip goes. Moves nothing: the tint is
// the control's own background.
void showChangeMarkers(QWidget& page, const qm::stats::Category& category, int unit,
                       const UnitValues& now, const std::optional<UnitValues>& defaults);

void clearChangeMarkers(QWidget& page, const qm::stats::Category& category);

// Whether the control carries a marker now.
bool isMarkedChanged(const QWidget& control);
