#pragma once

#include <QColor>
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

// The tint of a changed value over the given background, so other views mark a change
// as the pages do.
QColor changeTint(const QColor& background);

// Whether the control carries a marker now.
bool isMarkedChanged(const QWidget& control);
