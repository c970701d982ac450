/*
 * Fills an editable list with the given units, then leaves no entry selected and shows the initial
 * text in its edit field.
 */
#include "unit_chooser.h"

UnitChooser::UnitChooser(const QStringList& units, const QString& initialText, QWidget* parent)
    : EditableList(parent) {
    addItems(units);
    setCurrentIndex(-1);
    setEditText(initialText);
}
