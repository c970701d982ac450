// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractItemModel>

#include "history/history_entry.h"

// The history's entries, newest last, each with the fields it changed as its child rows.
class HistoryModel final : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Column { Number, Time, Program, Action, Changes, ColumnCount };

    explicit HistoryModel(QObject* parent = nullptr);

    // Shows `history` in place of what the model held.
    void setHistory(qm::history::History history);
    const qm::history::History& history() const { return history_; }
    // The entry of an entry's row or of one of its fields' rows; none for an invalid index.
    const qm::history::Entry* entryAt(const QModelIndex& index) const;
    // The row of the entry numbered `number`; invalid when the history has none.
    QModelIndex indexOfEntry(int number) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QVariant entryData(const qm::history::Entry& entry, int column, int role) const;
    QVariant changeData(const qm::statsfile::Change& change, int column, int role) const;

    qm::history::History history_;
};
