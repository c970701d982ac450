// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/unit_chooser.h"

#include <QSignalBlocker>

// Clearing comes after addItems because filling an empty combo box selects its first entry.
UnitChooser::UnitChooser(const QStringList& units, const QString& initialText, QWidget* parent)
    : EditableList(parent), initialText_(initialText) {
    addItems(units);
    clearChoice();
}

void UnitChooser::clearChoice() {
    // Without the blocker, dropping a selected unit would emit changed().
    const QSignalBlocker quiet(this);
    setCurrentIndex(-1);
    setEditText(initialText_);
}
