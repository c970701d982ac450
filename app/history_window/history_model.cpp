// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_window/history_model.h"

#include <QBrush>
#include <QPalette>
#include <QStringList>

#include "app/shell/qt_text.h"
#include "stats/value_text.h"
#include "statsfile/field_ref.h"

using qm::history::Entry;
using qm::statsfile::Change;

namespace {

// A field row's internal id is its entry's row plus one; an entry row's is 0.
constexpr quintptr kEntryRow = 0;

// What became of the entry, for the Changes column: nothing when it is simply in the file.
QStringList stateOf(const Entry& entry) {
    using qm::history::Settling;
    // The first chain gives at most one state, the earliest that fits: an entry both in part and
    // damaged is called cut short. The checks after it add to that independently.
    QStringList state;
    if (entry.inPart)
        state << QStringLiteral("cut short, in the file in part");
    else if (entry.damaged)
        state << QStringLiteral("damaged, cannot be undone");
    else if (entry.settling == Settling::RolledBack)
        state << QStringLiteral("cut short, rolled back");
    else if (!entry.written)
        state << QStringLiteral("not written");
    if (entry.settling == Settling::Finished)
        state << QStringLiteral("cut short, finished");
    // For example, 3 changes kept of a field count of 10 reads "cut off in the history: 3 of its
    // 10 fields".
    if (entry.cutOff && entry.written)
        state << QStringLiteral("cut off in the history: %1 of its %2 fields")
                     .arg(entry.changes.size())
                     .arg(entry.fieldCount);
    if (entry.undoneBy != 0)
        state << QStringLiteral("undone by #%1").arg(entry.undoneBy);
    return state;
}

} // namespace

HistoryModel::HistoryModel(QObject* parent) : QAbstractItemModel(parent) {}

// The reset tells views to drop their indexes; pointers from entryAt() also end here, as they
// point into the replaced history.
void HistoryModel::setHistory(qm::history::History history) {
    beginResetModel();
    history_ = std::move(history);
    endResetModel();
}

// A field's index gives the entry it belongs to, so callers need not go to the parent first. Null
// for an invalid index or one of another model.
const Entry* HistoryModel::entryAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto row =
        index.internalId() == kEntryRow ? index.row() : static_cast<int>(index.internalId() - 1);
    return &history_.entries[static_cast<std::size_t>(row)];
}

// Searches by the entry's own number, which is not its row. An unknown number gives an invalid
// index.
QModelIndex HistoryModel::indexOfEntry(int number) const {
    for (std::size_t row = 0; row < history_.entries.size(); ++row)
        if (history_.entries[row].number == number)
            return index(static_cast<int>(row), 0);
    return {};
}

// hasIndex() turns down rows and columns out of range, so created indexes fit the current history.
// The second field of the entry in row 2 gets row 1 and internal id 3; the plus one keeps the
// first entry's fields apart from entry rows, whose id is 0.
QModelIndex HistoryModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, kEntryRow);
    return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

// Undoes that numbering: id 3 leads back to the entry in row 2. The column is 0 because rowCount()
// gives children to that column alone.
QModelIndex HistoryModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == kEntryRow)
        return {};
    return createIndex(static_cast<int>(child.internalId() - 1), 0, kEntryRow);
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return static_cast<int>(history_.entries.size());
    // Only an entry's first column has the fields below it.
    if (parent.internalId() != kEntryRow || parent.column() != 0)
        return 0;
    return static_cast<int>(
        history_.entries[static_cast<std::size_t>(parent.row())].changes.size());
}

// Both levels have the same columns; field rows leave those without a value empty.
int HistoryModel::columnCount(const QModelIndex&) const {
    return ColumnCount;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    // Also rejects an index of another model or out of range, which is why entryAt() can be
    // dereferenced below without a null check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Entry& entry = *entryAt(index);
    if (index.internalId() == kEntryRow)
        return entryData(entry, index.column(), role);
    return changeData(entry.changes[static_cast<std::size_t>(index.row())], index.column(), role);
}

QVariant HistoryModel::entryData(const Entry& entry, int column, int role) const {
    // EntryDelegate looks for this role to decide whether a selected row's text is made paler, so
    // an entry that is not greyed must return nothing here.
    if (role == Qt::ForegroundRole && (entry.undoneBy != 0 || !entry.written || entry.damaged))
        return QPalette().brush(QPalette::Disabled, QPalette::Text);
    // What the grey says, for whoever does not see it, in every cell of the entry.
    if (role == Qt::AccessibleDescriptionRole) {
        const QStringList state = stateOf(entry);
        return state.isEmpty() ? QVariant() : QVariant(state.join(QStringLiteral("; ")));
    }
    // The tool tip repeats the cell's text, which helps where a column is too narrow for it.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (column) {
    case Number:
        return QStringLiteral("#%1").arg(entry.number);
    case Time:
        return toQString(entry.time);
    case Program:
        return toQString(entry.program);
    case Action:
        return toQString(entry.what);
    // The count comes first, then any states, as in "...; undone by #7".
    case Changes: {
        QStringList parts{toQString(qm::statsfile::changeCount(entry.changes))};
        parts << stateOf(entry);
        return parts.join(QStringLiteral("; "));
    }
    default:
        return {};
    }
}

// A field row fills two columns: Action names the unit and field, Changes shows the value before
// and after. Both values are worded for the unit, as a field can be a byte in one unit and a word
// in another.
QVariant HistoryModel::changeData(const Change& change, int column, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const auto& field = change.ref.definition();
    switch (column) {
    case Action:
        return toQString(qm::statsfile::unitTitle(*change.ref.category, change.ref.unit)) +
               QStringLiteral(", ") + toQString(change.ref.fieldName());
    case Changes:
        return toQString(qm::stats::exactValueText(field, change.ref.unit, change.before)) +
               QStringLiteral(" → ") +
               toQString(qm::stats::exactValueText(field, change.ref.unit, change.after));
    default:
        return {};
    }
}

// Rows have no header text, and roles other than the display text are left to the view's defaults.
QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Number:
        return QStringLiteral("#");
    case Time:
        return QStringLiteral("Time");
    case Program:
        return QStringLiteral("Program");
    case Action:
        return QStringLiteral("Action");
    case Changes:
        return QStringLiteral("Changes");
    default:
        return {};
    }
}
