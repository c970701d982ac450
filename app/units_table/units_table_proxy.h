// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSortFilterProxyModel>

// The units table sorted by a column's values (numbers as numbers, lists by their text),
// the cells of a field the unit lacks last whichever way, and filtered by the unit's name.
class UnitsTableProxy final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit UnitsTableProxy(QObject* parent = nullptr);

    // Keeps the rows whose unit name holds the text, in any case.
    void setNameFilter(const QString& text);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString nameFilter_;
};
