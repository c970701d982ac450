// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/cell_edit_command.h"

#include "app/shell/qt_text.h"
#include "app/units_table/units_table_model.h"
#include "statsfile/unit_names.h"

// Keeps a reference to the model, so the model must outlive the undo stack that holds this
// command.
CellEditCommand::CellEditCommand(UnitsTableModel& model, int unit, int field,
                                 std::optional<std::uint16_t> before,
                                 std::optional<std::uint16_t> after)
    : model_(model), unit_(unit), field_(field), before_(before), after_(after) {
    // The title is built once, here; `field` indexes the category's fields unchecked, so it must
    // be a valid field index.
    const auto& category = model.category();
    setText(QStringLiteral("edit of %1 of %2")
                .arg(toQString(category.fields[static_cast<std::size_t>(field)].name),
                     toQString(qm::statsfile::unitTitle(category, unit))));
}

void CellEditCommand::undo() {
    // An empty `before_` goes to the model as no edit, which is how undoing a cell's first edit
    // brings back the file's value.
    model_.setEdit(unit_, field_, before_);
}

// Pushed once the model holds the edit already: then this changes nothing.
void CellEditCommand::redo() {
    model_.setEdit(unit_, field_, after_);
}
