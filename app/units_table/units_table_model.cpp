// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/units_table_model.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <limits>

#include "app/pages/change_markers.h"
#include "app/shell/full_stop.h"
#include "app/shell/qt_text.h"
#include "gamefile/file_error.h"
#include "stats/field_codes.h"
#include "stats/lists.h"
#include "stats/range_error.h"
#include "stats/record_transfer.h"
#include "stats/value_text.h"
#include "statsfile/field_ref.h"

using namespace qm::stats;
using qm::statsfile::Change;
using qm::statsfile::FieldRef;

// Serves the units of a page as rows and its fields as columns, from three layers: the values of
// the file, the edits not saved yet, and an optional backup to compare with. Reads take the edit
// if there is one and the file's value otherwise. Values stay in their stored form throughout;
// they are decoded for each role on the way out and encoded through a copy of the unit's page on
// the way in. An edit equal to the file's value isn't kept as one. Methods take field indexes, not
// columns, unless they take a model index, and edits need a file set first.
const QStringList UnitsTableModel::kSideChoices = {QStringLiteral("GDI"), QStringLiteral("NOD"),
                                                   QStringLiteral("both"),
                                                   QStringLiteral("neither")};

namespace {

// Entry i holds the boxes for kSideChoices[i], so both lists must keep the same order: sideChoice
// goes from boxes to index, encodedEdit from index to boxes. Index 2, for example, is "both" and
// has both boxes checked.
const SideBoxes kSideBoxes[] = {{true, false}, {false, true}, {true, true}, {false, false}};

// These kinds are shown as a check box without text and change through the check state role, where
// the other kinds have text and an editor. data, flags and setData all rely on this one test.
bool isFlag(const Field& field) {
    return field.kind == FieldKind::Flag || field.kind == FieldKind::FlagExactlyOne ||
           field.kind == FieldKind::InvertedFlag;
}

// Whether a number is a word depends on the unit as well as the field, so both are needed to read
// it. A byte is shown as it is stored.
int shownNumber(const Field& field, int unit, std::uint16_t stored) {
    return isWord(field, unit) ? decodeWord(stored) : stored;
}

// The list index the page selects for the stored byte; -1 for none.
int listIndex(const Field& field, std::uint16_t stored) {
    const auto byte = static_cast<std::uint8_t>(stored);
    int index = -1;
    switch (field.kind) {
    case FieldKind::Armour:
        index = decodeArmour(byte);
        break;
    case FieldKind::Weapon:
        index = decodeWeapon(byte);
        break;
    case FieldKind::Construction:
        index = decodeConstruction(byte).value_or(-1);
        break;
    default:
        return -1;
    }
    // An index past the end of the list counts as no entry, so callers can use any result but -1
    // in the list. With 5 entries, 4 stays 4 and 5 becomes -1.
    return index >= 0 && static_cast<std::size_t>(index) < listOf(field).size() ? index : -1;
}

// Finds the index in kSideChoices for a stored side. A byte that decodes to no pair of boxes gives
// -1; one that decodes to the second box alone gives 1, "NOD".
int sideChoice(std::uint16_t stored) {
    if (const auto boxes = decodeSide(static_cast<std::uint8_t>(stored)))
        for (int i = 0; i < 4; ++i)
            if (kSideBoxes[i] == *boxes)
                return i;
    return -1;
}

// What the page's tooltip says of a value: a box's state, or the value's text.
QString pageWords(const Field& field, int unit, std::uint16_t stored) {
    if (isFlag(field))
        return decodeFlag(field.kind, static_cast<std::uint8_t>(stored))
                   ? QStringLiteral("checked")
                   : QStringLiteral("unchecked");
    return toQString(valueText(field, unit, stored));
}

} // namespace

UnitsTableModel::UnitsTableModel(const Category& category, QObject* parent)
    : QAbstractTableModel(parent), category_(category), columns_(category.fields.size()) {
    // Builds two maps that undo each other: fields_ from column to field, columns_ from field to
    // column. For the reading order 2, 0, 1, fields_ is {2, 0, 1} and columns_ is {1, 2, 0}. The
    // order must name every field once, as columnCount counts the category's fields.
    for (const std::size_t field : qm::stats::fieldsInReadingOrder(category)) {
        columns_[field] = static_cast<int>(fields_.size());
        fields_.push_back(static_cast<int>(field));
    }
    // One page per unit, at the unit's index. They give the limits for LimitRole and are the
    // pattern encodedEdit copies; edits never change them.
    for (int unit = 0; unit < static_cast<int>(category.units.size()); ++unit)
        pages_.emplace_back(category, unit);
    edits_.resize(category.units.size() * category.fields.size());
}

// The edits lie unit by unit, by field index and not by column: with 10 fields, field 3 of unit 2
// is at 2 * 10 + 3 = 23. Nothing is checked here, so callers must pass a unit and field in range.
std::size_t UnitsTableModel::slot(int unit, int field) const {
    return static_cast<std::size_t>(unit) * category_.fields.size() +
           static_cast<std::size_t>(field);
}

const Field& UnitsTableModel::definition(int field) const {
    return category_.fields[static_cast<std::size_t>(field)];
}

// Gives nothing for a field the unit lacks, without reading the part. Reading can throw when the
// part is too short, which setFile uses to test a file.
std::optional<std::uint16_t> UnitsTableModel::fileValue(const qm::statsfile::PagePart& part,
                                                        int unit, int field) const {
    if (!isPresent(definition(field), unit))
        return std::nullopt;
    return qm::statsfile::storedValue(part,
                                      FieldRef{&category_, unit, static_cast<std::size_t>(field)});
}

std::optional<std::uint16_t> UnitsTableModel::fileValue(int unit, int field) const {
    return game_ ? fileValue(*game_, unit, field) : std::nullopt;
}

// Takes a new file and backup, and either keeps the edits that still differ from the file or drops
// them all. If the game part can't be read the exception leaves the table, its edits and its old
// file as they were.
void UnitsTableModel::setFile(qm::statsfile::PagePart game,
                              std::optional<qm::statsfile::PagePart> backup, bool keepEdits) {
    // A file too short for a field fails here, before the table changes.
    for (int unit = 0; unit < rowCount(); ++unit)
        for (int field = 0; field < columnCount(); ++field)
            fileValue(game, unit, field);
    // The same trial reading for the backup, but here a failure just costs the comparison: without
    // a backup, cells have no tint and no default in their tooltip.
    if (backup) {
        try {
            for (int unit = 0; unit < rowCount(); ++unit)
                for (int field = 0; field < columnCount(); ++field)
                    fileValue(*backup, unit, field);
        } catch (const qm::FileError&) {
            backup.reset(); // marks are a help, never a reason to refuse the table
        }
    }
    // Each value has been read once by now, so the reset isn't cut short by a file that is too
    // short, which would leave the views between begin and end.
    beginResetModel();
    game_ = std::move(game);
    backup_ = std::move(backup);
    for (int unit = 0; unit < rowCount(); ++unit)
        for (int field = 0; field < columnCount(); ++field) {
            auto& edit = edits_[slot(unit, field)];
            // After a save the file holds the edited values, so those edits end here. With an edit
            // of 120, a file that now holds 120 clears it, while one that holds 100 keeps it.
            if (!keepEdits || (edit && edit == fileValue(*game_, unit, field)))
                edit.reset();
        }
    endResetModel();
    if (!keepEdits)
        emit editsDropped();
    emit editsChanged();
}

bool UnitsTableModel::hasEdits() const {
    return std::any_of(edits_.begin(), edits_.end(),
                       [](const auto& edit) { return edit.has_value(); });
}

void UnitsTableModel::dropEdits() {
    // Sent even when there is nothing to drop, and before the edits go, so a directly connected
    // slot still sees them. In setFile the same signal comes after the edits have gone.
    emit editsDropped();
    if (!hasEdits())
        return;
    beginResetModel();
    std::fill(edits_.begin(), edits_.end(), std::nullopt);
    endResetModel();
    emit editsChanged();
}

// Puts in a value already in stored form, or takes the edit away when given none. No limits are
// applied, and edited isn't emitted as setData does, so a listener that answers edited by calling
// this doesn't set itself off again.
void UnitsTableModel::setEdit(int unit, int field, std::optional<std::uint16_t> edit) {
    if (!game_ || unit < 0 || unit >= rowCount() || field < 0 || field >= columnCount())
        return;
    // The file may hold that value by now: then it is no edit.
    if (edit && edit == fileValue(*game_, unit, field))
        edit.reset();
    auto& held = edits_[slot(unit, field)];
    // Compared after an edit equal to the file's value has been cleared, so setting the file's
    // value on an unedited cell sends no signals.
    if (held == edit)
        return;
    held = edit;
    const QModelIndex cell = index(unit, columnOf(field));
    emit dataChanged(cell, cell);
    // The row's header shows a star and bold type while the unit has edits, so it may need
    // redrawing along with the cell.
    emit headerDataChanged(Qt::Vertical, unit, unit);
    emit editsChanged();
}

void UnitsTableModel::dropEdit(int unit, int field) {
    auto& edit = edits_[slot(unit, field)];
    if (!edit)
        return;
    edit.reset();
    const QModelIndex cell = index(unit, columnOf(field));
    emit dataChanged(cell, cell);
    emit editsChanged();
}

// Lists the edits by unit and then by field index, each with the file's value and the new one.
// Without a file the list is empty, since setEdit and setData refuse to make edits then; that is
// why game_ can be read here unchecked.
std::vector<Change> UnitsTableModel::changes() const {
    std::vector<Change> changes;
    for (int unit = 0; unit < rowCount(); ++unit)
        for (int field = 0; field < columnCount(); ++field)
            if (const auto& edit = edits_[slot(unit, field)])
                changes.push_back({FieldRef{&category_, unit, static_cast<std::size_t>(field)},
                                   *fileValue(*game_, unit, field), *edit});
    return changes;
}

// The value the table shows: the edit, else the file's. Empty when no file is set or the unit
// lacks the field.
std::optional<std::uint16_t> UnitsTableModel::storedValue(int unit, int field) const {
    if (const auto& edit = edits_[slot(unit, field)])
        return edit;
    if (!game_)
        return std::nullopt;
    return fileValue(*game_, unit, field);
}

bool UnitsTableModel::isEdited(int unit, int field) const {
    return edits_[slot(unit, field)].has_value();
}

bool UnitsTableModel::unitIsEdited(int unit) const {
    for (int field = 0; field < columnCount(); ++field)
        if (isEdited(unit, field))
            return true;
    return false;
}

int UnitsTableModel::rowCount(const QModelIndex& parent) const {
    // A cell has no children in a table, so a valid parent gets 0, here and in columnCount.
    return parent.isValid() ? 0 : static_cast<int>(category_.units.size());
}

int UnitsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(category_.fields.size());
}

// Gives the value in the form its editor works with: a number, an index in the field's list or in
// kSideChoices with -1 for none, or the state of a box. encodedEdit reads numbers and indexes back
// in the same form.
QVariant UnitsTableModel::editValue(int unit, int field, std::uint16_t stored) const {
    const Field& shown = definition(field);
    switch (shown.kind) {
    case FieldKind::Number:
        return shownNumber(shown, unit, stored);
    case FieldKind::Armour:
    case FieldKind::Weapon:
    case FieldKind::Construction:
        return listIndex(shown, stored);
    case FieldKind::Side:
        return sideChoice(stored);
    default:
        return decodeFlag(shown.kind, static_cast<std::uint8_t>(stored));
    }
}

QVariant UnitsTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int unit = index.row();
    const int field = fieldOf(index.column());
    const Field& definition = this->definition(field);
    const auto stored = storedValue(unit, field);
    // Empty cells still get a sort value, the smallest int, so that they come before every number
    // in an upward sort.
    if (!stored)
        return role == SortRole ? QVariant(std::numeric_limits<int>::min()) : QVariant();
    // The backup's value, empty without a backup or when the unit lacks the field. It is compared
    // with the shown value, edits included: with 100 in the backup, an edit to 120 is tinted at
    // once, and one back to 100 loses the tint.
    const std::optional<std::uint16_t> before =
        backup_ ? fileValue(*backup_, unit, field) : std::nullopt;
    switch (role) {
    case Qt::DisplayRole:
        return isFlag(definition) ? QVariant()
                                  : QVariant(toQString(valueText(definition, unit, *stored)));
    case Qt::AccessibleTextRole:
        return pageWords(definition, unit, *stored);
    case Qt::EditRole:
        return editValue(unit, field, *stored);
    case Qt::CheckStateRole:
        if (!isFlag(definition))
            return {};
        return editValue(unit, field, *stored).toBool() ? Qt::Checked : Qt::Unchecked;
    case SortRole:
        // Numbers sort as numbers: 90 comes before 100, where as text "100" would come first.
        if (definition.kind == FieldKind::Number)
            return shownNumber(definition, unit, *stored);
        if (isFlag(definition))
            return editValue(unit, field, *stored).toBool() ? 1 : 0;
        return toQString(valueText(definition, unit, *stored));
    case StoredRole:
        return static_cast<int>(*stored);
    case TextRole:
        return toQString(valueText(definition, unit, *stored));
    case LimitRole:
        return pages_[static_cast<std::size_t>(unit)].limitOf(definition);
    case Qt::TextAlignmentRole:
        if (definition.kind == FieldKind::Number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::ToolTipRole:
        if (!before)
            return {};
        if (*before != *stored)
            return tintedToolTip(pageWords(definition, unit, *before));
        return QStringLiteral("Default: ") + pageWords(definition, unit, *before);
    case Qt::BackgroundRole:
        if (!before || *before == *stored)
            return {};
        // Worked out from the palette on each call, so the tint follows a change of the
        // application's colours.
        return changeTint(QApplication::palette().color(QPalette::Base));
    case Qt::FontRole:
        // Bold marks a difference from the file, the tint one from the backup. They are
        // independent: a saved change is tinted but not bold, and an edit back to the backup's
        // value is bold but not tinted.
        if (!isEdited(unit, field))
            return {};
        {
            QFont font;
            font.setBold(true);
            return font;
        }
    default:
        return {};
    }
}

QVariant UnitsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section >= columnCount())
            return {};
        // A first click on any header sorts upwards, whichever way the last one sorted.
        if (role == Qt::InitialSortOrderRole)
            return Qt::AscendingOrder;
        // Lets columnOfField find a field through a proxy, which passes header roles on but may
        // have its columns elsewhere.
        if (role == FieldRole)
            return fieldOf(section);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        return toQString(definition(fieldOf(section)).name);
    }
    if (section >= rowCount())
        return {};
    const QString name = toQString(category_.units[static_cast<std::size_t>(section)]);
    switch (role) {
    case Qt::DisplayRole:
        // The mark that the unit has edits not saved yet; the name alone stays readable.
        return unitIsEdited(section) ? name + QStringLiteral(" *") : name;
    case Qt::AccessibleDescriptionRole:
    case Qt::ToolTipRole:
        return unitIsEdited(section) ? QStringLiteral("unsaved edits") : QVariant();
    case Qt::FontRole:
        if (!unitIsEdited(section))
            return {};
        {
            QFont font;
            font.setBold(true);
            return font;
        }
    default:
        return {};
    }
}

Qt::ItemFlags UnitsTableModel::flags(const QModelIndex& index) const {
    // Checked before row and column are used, as fieldOf and definition expect a cell that exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    const Field& definition = this->definition(fieldOf(index.column()));
    // A field the unit lacks is a cell that takes nothing, as its control is on the page.
    if (!isPresent(definition, index.row()))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A flag is checkable but not editable, so no editor opens over its box; the other kinds are
    // the reverse. setData goes by the enabled flag to refuse fields a unit lacks.
    return flags | (isFlag(definition) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

// Turns what a view hands in into the stored form by setting it on a copy of the unit's page and
// encoding that, so a cell follows the same limits as the page's control. Returns nothing when the
// value is refused, and emits refused with the reason if encoding found it out of range. It
// changes no edit itself.
std::optional<std::uint16_t> UnitsTableModel::encodedEdit(int unit, int field,
                                                          const QVariant& value, int role) {
    const Field& definition = this->definition(field);
    const std::string_view control = definition.controls[0];
    // A copy: the page's controls as they are after a load of this unit, with its limits.
    CellPage page = pages_[static_cast<std::size_t>(unit)];
    switch (definition.kind) {
    case FieldKind::Number: {
        bool ok = false;
        const qlonglong typed = value.toLongLong(&ok);
        // Tested before the cast, since a value outside the int range would come out as a
        // different number. 3000000000, above 2147483647, is passed on as no number at all, just
        // like text that isn't one.
        if (ok && typed >= std::numeric_limits<std::int32_t>::min() &&
            typed <= std::numeric_limits<std::int32_t>::max())
            page.setNumber(control, static_cast<int>(typed)); // clamps, as leaving the control does
        else
            page.setTypedNumber(control, std::nullopt);
        break;
    }
    case FieldKind::Armour:
    case FieldKind::Weapon:
    case FieldKind::Construction: {
        const int index = value.toInt();
        const bool listed =
            index >= 0 && static_cast<std::size_t>(index) < listOf(definition).size();
        // An index outside the list becomes -1, no entry, and what that means for the field is
        // left to encodeField.
        page.selectEntry(control, listed ? index : -1);
        break;
    }
    case FieldKind::Side: {
        const int choice = value.toInt();
        // Must come before kSideBoxes is indexed. The -1 that editValue gives for an unknown side
        // ends here, without a message.
        if (choice < 0 || choice >= 4)
            return std::nullopt;
        // A side is held by two controls, and both are set each time, so neither keeps its state
        // from the page that was copied.
        page.setChecked(definition.controls[0], kSideBoxes[choice].gdi);
        page.setChecked(definition.controls[1], kSideBoxes[choice].nod);
        break;
    }
    default:
        if (role != Qt::CheckStateRole)
            return std::nullopt;
        // Just a full check counts as checked; a partial one is taken as unchecked.
        page.setChecked(control, value.value<Qt::CheckState>() == Qt::Checked);
        break;
    }
    try {
        return encodeField(definition, unit, page).value;
    } catch (const RangeError& error) {
        emit refused(withFullStop(QString::fromUtf8(error.what())));
        return std::nullopt;
    }
}

// Takes an edit from a view. False means nothing was changed: the cell doesn't exist or is
// disabled, no file is set, the role isn't the one for its kind, or the value couldn't be encoded.
bool UnitsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        !(flags(index) & Qt::ItemIsEnabled) || !game_)
        return false;
    const int unit = index.row();
    const int field = fieldOf(index.column());
    const bool flag = isFlag(definition(field));
    // Each kind accepts a single role: the check state for flags, the edit role for the rest.
    if (role != (flag ? Qt::CheckStateRole : Qt::EditRole))
        return false;
    const auto encoded = encodedEdit(unit, field, value, role);
    if (!encoded)
        return false;
    auto& edit = edits_[slot(unit, field)];
    const auto wasEdited = edit;
    // Typing the file's own value back ends the edit. With 100 in the file and an edit of 120,
    // entering 100 leaves the cell unedited rather than edited to 100.
    if (*encoded == fileValue(*game_, unit, field))
        edit.reset();
    else
        edit = *encoded;
    // Accepted, but nothing is different, so no signals go out. This happens when an editor is
    // closed with its value as it was.
    if (edit == wasEdited)
        return true;
    // Copied before the signals, because edit refers into edits_ and a slot could change that cell
    // before edited is emitted.
    const auto nowEdited = edit;
    emit dataChanged(index, index);
    emit headerDataChanged(Qt::Vertical, unit, unit);
    emit editsChanged();
    // Sent last, when the views have been told. Both values are in stored form, and an empty one
    // stands for no edit, so they can be handed to setEdit as they are.
    emit edited(unit, field, wasEdited, nowEdited);
    return true;
}

// Asks the model's headers instead of columns_, so it also works on a proxy over the table. Gives
// -1 when no column has the field, which callers must test before making an index.
int columnOfField(const QAbstractItemModel& model, int field) {
    for (int column = 0; column < model.columnCount(); ++column)
        if (model.headerData(column, Qt::Horizontal, UnitsTableModel::FieldRole) == field)
            return column;
    return -1;
}
