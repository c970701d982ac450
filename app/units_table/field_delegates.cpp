// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/field_delegates.h"

#include <QComboBox>
#include <QLineEdit>

#include "app/shell/qt_text.h"
#include "app/units_table/units_table_model.h"
#include "app/widgets/code_list.h"
#include "app/widgets/numeric_control.h"
#include "stats/lists.h"

using namespace qm::stats;

namespace {

// What the editor showed when it opened: closing it on the same changes nothing.
const char* const kOpenedWith = "qmOpenedWith";

// The page's numeric control, given the text of a value it would clamp if set, so that
// the cell's editor opens on the value the file holds.
class CellNumber final : public NumericControl {
public:
    using NumericControl::NumericControl;
    void showText(const QString& text) { lineEdit()->setText(text); }
};

} // namespace

QWidget* NumberDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    auto* editor = new CellNumber(parent);
    // The limit belongs to the cell and not to the column, so it is read from the index each time
    // an editor opens.
    editor->setLimit(index.data(UnitsTableModel::LimitRole).toInt());
    editor->setFrame(false);
    return editor;
}

// Remembers the text as shown, not a value read back from the control, so that setModelData() can
// tell an untouched cell from an edited one even when the value lies beyond the limit.
void NumberDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* number = static_cast<CellNumber*>(editor);
    const QString text = QString::number(index.data(Qt::EditRole).toInt());
    number->showText(text);
    number->setProperty(kOpenedWith, text);
    // With the whole text selected, typing replaces the old number.
    number->selectAll();
}

void NumberDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    const auto* number = static_cast<CellNumber*>(editor);
    // Compares texts, so typing the same number again also counts as no change and makes no edit.
    if (number->text() == number->property(kOpenedWith).toString())
        return;
    const auto typed = number->value();
    // When the control has no value to give, the model gets an invalid QVariant in place of a
    // number.
    model->setData(index, typed ? QVariant(*typed) : QVariant(), Qt::EditRole);
}

// Keeps a reference to the field, which must outlive the delegate.
ListDelegate::ListDelegate(const Field& field, QObject* parent)
    : QStyledItemDelegate(parent), field_(field) {}

QWidget* ListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const {
    auto* list = new CodeList(parent);
    // Entries go in by the order of the field's list, because the cell's edit value is used as an
    // index into them.
    for (std::string_view entry : listOf(field_))
        list->addItem(toQString(entry));
    return list;
}

void ListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = static_cast<CodeList*>(editor);
    const int entry = index.data(Qt::EditRole).toInt();
    list->selectIndex(entry);
    // The index the cell held is kept on the editor itself, since one delegate serves the cells of
    // a whole column and its methods are const.
    list->setProperty(kOpenedWith, entry);
}

void ListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const auto* list = static_cast<CodeList*>(editor);
    // Without this check, opening a cell and leaving it would still write to the model.
    if (list->selectedIndex() == list->property(kOpenedWith).toInt())
        return;
    model->setData(index, list->selectedIndex(), Qt::EditRole);
}

QWidget* SideDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex&) const {
    auto* sides = new QComboBox(parent);
    // The choices keep the order of kSideChoices, so the combo box's index is the same number as
    // the cell's edit value, and the two can be passed across without a lookup.
    sides->addItems(UnitsTableModel::kSideChoices);
    return sides;
}

void SideDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* sides = static_cast<QComboBox*>(editor);
    const int choice = index.data(Qt::EditRole).toInt();
    sides->setCurrentIndex(choice);
    // Remembered as the cell's own number, to be compared with the combo box's index when the
    // editor closes.
    sides->setProperty(kOpenedWith, choice);
}

void SideDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    const auto* sides = static_cast<QComboBox*>(editor);
    if (sides->currentIndex() == sides->property(kOpenedWith).toInt())
        return;
    model->setData(index, sides->currentIndex(), Qt::EditRole);
}

// Each call makes a new delegate owned by `parent`; the caller must be ready for a null result.
QStyledItemDelegate* delegateFor(const Field& field, QObject* parent) {
    switch (field.kind) {
    case FieldKind::Number:
        return new NumberDelegate(parent);
    // These three kinds differ in their entries alone, which ListDelegate looks up from the field.
    case FieldKind::Armour:
    case FieldKind::Weapon:
    case FieldKind::Construction:
        return new ListDelegate(field, parent);
    case FieldKind::Side:
        return new SideDelegate(parent);
    default:
        return nullptr;
    }
}
