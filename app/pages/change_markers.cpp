// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pages/change_markers.h"

#include <QCheckBox>
#include <QVariant>

#include "app/shell/qt_text.h"
#include "app/widgets/code_list.h"
#include "app/widgets/numeric_control.h"
#include "stats/field_codes.h"
#include "stats/record_transfer.h"
#include "stats/value_text.h"

using namespace qm::stats;

namespace {

// The dynamic property is the only record that a control is tinted; setMarked writes it and
// isMarkedChanged reads it.
const char* const kMarkedProperty = "qmChanged";

void setMarked(QWidget& control, bool marked) {
    // The tint is mixed from the control's present palette, so marking a marked control again
    // would tint the tint and drift further towards amber with each refresh.
    if (marked == isMarkedChanged(control))
        return;
    control.setProperty(kMarkedProperty, marked);
    if (!marked) {
        // An empty palette drops every colour set on the control itself, so it inherits again.
        control.setPalette(QPalette()); // the page's own again
        control.setAutoFillBackground(false);
        return;
    }
    QPalette colours = control.palette();
    for (const auto role : {QPalette::Base, QPalette::Button, QPalette::Window})
        colours.setColor(role, changeTint(colours.color(role)));
    control.setPalette(colours);
    // A check box has no background of its own to tint until it fills one.
    if (qobject_cast<QCheckBox*>(&control))
        control.setAutoFillBackground(true);
}

QString checkedText(bool checked) {
    return checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
}

// The stored value as the given control of the field would show it after a load.
QString shownText(QWidget& control, const Field& field, int unit, std::uint16_t stored,
                  std::size_t which) {
    // The code, side and flag kinds use only the low byte; Number works from the whole stored
    // value.
    const auto byte = static_cast<std::uint8_t>(stored);
    // Prefers the wording of the list's own entry. Falls back to valueText when the control is no
    // CodeList, the code has no index, or the index is outside the list or its entry is blank.
    const auto entry = [&](std::optional<int> index) {
        auto* list = qobject_cast<CodeList*>(&control);
        if (list && index && *index >= 0 && *index < list->count() &&
            !list->itemText(*index).isEmpty())
            return list->itemText(*index);
        return toQString(valueText(field, unit, stored));
    };
    switch (field.kind) {
    case FieldKind::Number: {
        const std::int64_t value = isWord(field, unit) ? decodeWord(stored) : stored;
        auto* number = qobject_cast<NumericControl*>(&control);
        // Clamped as the control would clamp it, so the tooltip gives the number a load would
        // leave there.
        return QString::number(number ? number->clamped(value) : value);
    }
    case FieldKind::Armour:
        return entry(decodeArmour(byte));
    case FieldKind::Weapon:
        return entry(decodeWeapon(byte));
    case FieldKind::Construction:
        return entry(decodeConstruction(byte));
    case FieldKind::Side:
        // One byte feeds two check boxes: the field's first control shows GDI, the other NOD. A
        // byte that does not decode is given as the value's text on both.
        if (const auto boxes = decodeSide(byte))
            return checkedText(which == 0 ? boxes->gdi : boxes->nod);
        return toQString(valueText(field, unit, stored));
    case FieldKind::Flag:
    case FieldKind::FlagExactlyOne:
    case FieldKind::InvertedFlag:
        return checkedText(decodeFlag(field.kind, byte));
    }
    return {};
}

// Names that are empty or not found on the page are skipped, so a page whose controls are not
// built yet gets no visits. The visitor receives the element of category.fields itself, not a
// copy; showChangeMarkers depends on that for its index.
template <class Visit> void forEachControl(QWidget& page, const Category& category, Visit visit) {
    for (const Field& field : category.fields)
        for (std::size_t which = 0; which < field.controls.size(); ++which)
            if (!field.controls[which].empty())
                if (auto* control = page.findChild<QWidget*>(toQString(field.controls[which])))
                    visit(field, *control, which);
}

} // namespace

const QString kTintMeaning =
    QStringLiteral("Tinted: differs from the game's original value in default.dat (saved or not).");

QString tintedToolTip(const QString& shownDefault) {
    return QStringLiteral("Default: ") + shownDefault + QLatin1Char('\n') + kTintMeaning;
}

// Halfway to amber from the control's own background: light on a light palette, dark on
// a dark one, so its text stays readable in both.
QColor changeTint(const QColor& background) {
    const QColor amber(255, 176, 0);
    // Three parts background to two parts amber, in whole numbers. White (255, 255, 255) becomes
    // (255, 223, 153) and black becomes (102, 70, 0).
    const auto mix = [](int a, int b) { return (a * 3 + b * 2) / 5; };
    return QColor(mix(background.red(), amber.red()), mix(background.green(), amber.green()),
                  mix(background.blue(), amber.blue()));
}

bool isMarkedChanged(const QWidget& control) {
    // A control never marked lacks the property, and the invalid QVariant reads as false.
    return control.property(kMarkedProperty).toBool();
}

void clearChangeMarkers(QWidget& page, const Category& category) {
    forEachControl(page, category, [](const Field&, QWidget& control, std::size_t) {
        setMarked(control, false);
        control.setToolTip({});
        control.setAccessibleDescription({});
    });
}

// Gives one entry per field in the order of category.fields, since showChangeMarkers matches them
// by position. An entry is empty when the unit lacks the field, kNotSavable when the page's state
// cannot be encoded, and otherwise the encoded value.
SavedValues valuesSaveWouldWrite(const Category& category, const PageView& page) {
    const int unit = page.selectedUnit();
    SavedValues values;
    for (const Field& field : category.fields) {
        if (!isPresent(field, unit))
            values.emplace_back();
        else if (const auto encoded = encodeShownField(field, unit, page))
            values.emplace_back(encoded->value);
        else
            values.emplace_back(kNotSavable);
    }
    return values;
}

void showChangeMarkers(QWidget& page, const Category& category, int unit, const SavedValues& now,
                       const std::optional<UnitValues>& defaults) {
    // Both lists are indexed by field position below, so a list of another length is treated like
    // missing defaults and not read.
    if (!defaults || defaults->size() != category.fields.size() ||
        now.size() != category.fields.size()) {
        clearChangeMarkers(page, category);
        return;
    }
    forEachControl(page, category, [&](const Field& field, QWidget& control, std::size_t which) {
        // The field's distance from the start of category.fields is its index: the third field
        // gives 2.
        const auto index = static_cast<std::size_t>(&field - category.fields.data());
        const auto& before = (*defaults)[index];
        // With no value on either side there is nothing to compare, and what an earlier unit left
        // on the control has to go.
        if (!before || !now[index]) {
            setMarked(control, false);
            control.setToolTip({});
            control.setAccessibleDescription({});
            return;
        }
        const QString shown = shownText(control, field, unit, *before, which);
        // Compares the stored values, not the texts shown, so a difference counts even where
        // clamping or a shared wording makes both look alike. The result belongs to the field:
        // when a side byte changes, both its check boxes are tinted, including the one whose tick
        // is the same as before.
        const bool changed = *now[index] != static_cast<std::int32_t>(*before);
        setMarked(control, changed);
        control.setToolTip(changed ? tintedToolTip(shown) : QStringLiteral("Default: ") + shown);
        control.setAccessibleDescription(changed ? QStringLiteral("changed; default: ") + shown
                                                 : QString());
    });
}
