// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/unsaved_values.h"

#include <QStringList>

#include "app/pages/cell_page.h"
#include "app/pages/change_markers.h"
#include "app/shell/messages.h"
#include "app/shell/qt_text.h"
#include "stats/record_transfer.h"
#include "stats/value_text.h"
#include "statsfile/field_ref.h"

using namespace qm::stats;

// Works out, field by field, what a save would write or has written, so that values from different
// sources can be held against each other, and asks the player when two of them clash. The load is
// replayed on a scratch CellPage, so the real page is only read. The three functions that return
// SavedValues share one form: an optional value per field, tied to its field by position alone,
// where an empty entry means there is no value.
SavedValues valuesAsLoaded(const Category& category, int unit, const UnitValues& stored,
                           const PageView& shown) {
    // A load starts from what the page shows: a side or construction code that names
    // nothing leaves those controls as they are.
    CellPage page(category, unit);
    // The shown state has to go on before the stored values: the other way round, it would
    // overwrite what was just loaded.
    for (const Field& field : category.fields)
        for (const std::string_view control : field.controls) {
            // A blank name stands for no control, so nothing is read or set for it.
            if (control.empty())
                continue;
            switch (field.kind) {
            case FieldKind::Number:
                page.setTypedNumber(control, shown.number(control));
                break;
            case FieldKind::Armour:
            case FieldKind::Weapon:
            case FieldKind::Construction:
                page.selectEntry(control, shown.selectedEntry(control));
                break;
            // Every other kind is taken to be a check box, so a new kind with another sort of
            // control needs a case of its own here.
            default:
                page.setChecked(control, shown.isChecked(control));
            }
        }
    // Stops at the shorter list. With five fields and three stored entries only indexes 0 to 2 are
    // loaded, and the rest keep what the page shows, as does a field whose entry is empty.
    for (std::size_t i = 0; i < category.fields.size() && i < stored.size(); ++i)
        if (stored[i])
            showStoredValue(category.fields[i], unit, *stored[i], page);
    return valuesSaveWouldWrite(category, page);
}

// The result has one entry per field even when stored is shorter; an entry stays empty when
// nothing is stored or the field is not present for this unit.
SavedValues storedAsSaved(const Category& category, int unit, const UnitValues& stored) {
    SavedValues values(category.fields.size());
    for (std::size_t i = 0; i < values.size() && i < stored.size(); ++i)
        if (stored[i] && isPresent(category.fields[i], unit))
            values[i] = *stored[i];
    return values;
}

// An empty field yields an empty entry instead of being dropped, so the later positions do not
// shift: 5, none, 7 stays 5, none, 7.
SavedValues writtenValues(std::span<const std::optional<EncodedField>> encoded) {
    SavedValues values;
    for (const auto& field : encoded)
        values.push_back(field ? std::optional<std::int32_t>(field->value) : std::nullopt);
    return values;
}

bool askTakeFileValue(Messages& messages, const Category& category, int unit, std::size_t field,
                      const PageView& page, std::uint16_t stored) {
    const Field& definition = category.fields[field];
    // Comes back empty when the page's value cannot be encoded; the question then uses words in
    // place of a value.
    const auto mine = encodeShownField(definition, unit, page);
    const QString mineText = mine ? toQString(valueText(definition, unit, mine->value))
                                  : QStringLiteral("a value SAVE refuses");
    const QString text =
        QStringLiteral("The game file's %1 of %2 is now %3, while this page shows %4, not saved "
                       "yet.\n\nTake the file's value, or keep yours?")
            .arg(toQString(definition.name), toQString(qm::statsfile::unitTitle(category, unit)),
                 toQString(valueText(definition, unit, stored)), mineText);
    // The file's value is choice 0. Keeping the player's own is last because Esc, the close box
    // and the default askChoice all answer with the last choice, so an unanswered question
    // discards nothing.
    return messages.askChoice(text, {QStringLiteral("Take the &file's (%1)")
                                         .arg(toQString(valueText(definition, unit, stored))),
                                     QStringLiteral("Keep &mine (%1)").arg(mineText)}) == 0;
}
