// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <cstdint>
#include <optional>
#include <vector>

#include "stats/category.h"
#include "stats/page_merge.h"
#include "stats/page_view.h"
#include "stats/stored_values.h"

class QWidget;

using qm::stats::kNotSavable;
using qm::stats::SavedValues;
// What SAVE would write for each field of the page's unit (see SavedValues).
SavedValues valuesSaveWouldWrite(const qm::stats::Category& category,
                                 const qm::stats::PageView& page);

// Tints each field control of the page whose value SAVE would write differs from the
// backup's, and tells screen readers so; gives every field control the backup's value as
// its tooltip. Without the backup's values every marker and tooltip goes. Moves nothing:
// the tint is the control's own background.
void showChangeMarkers(QWidget& page, const qm::stats::Category& category, int unit,
                       const SavedValues& now,
                       const std::optional<qm::stats::UnitValues>& defaults);

void clearChangeMarkers(QWidget& page, const qm::stats::Category& category);

// The tint of a changed value over the given background, so other views mark a change
// as the pages do.
QColor changeTint(const QColor& background);

// What the tint means, in the words of every view that shows it: the tooltip of a tinted
// control or cell (given the default value as shown), and the legend beside a table.
QString tintedToolTip(const QString& shownDefault);
extern const QString kTintMeaning;

// Whether the control carries a marker now.
bool isMarkedChanged(const QWidget& control);
