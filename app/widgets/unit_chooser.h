// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/widgets/editable_list.h"

// The list at the top of a category page that picks the unit to show.
class UnitChooser : public EditableList {
    Q_OBJECT
public:
    // Starts showing `initialText` with no unit selected.
    UnitChooser(const QStringList& units, const QString& initialText, QWidget* parent = nullptr);

    // Back to no unit and the initial text, without running the page's load.
    void clearChoice();

private:
    QString initialText_;
};
