// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/units_table/units_table_proxy.h"

#include "app/shell/qt_text.h"
#include "app/units_table/units_table_model.h"

UnitsTableProxy::UnitsTableProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(UnitsTableModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // A row stays where it is while it is being edited; a click on a header sorts anew.
    setDynamicSortFilter(false);
}

void UnitsTableProxy::setNameFilter(const QString& text) {
    nameFilter_ = text.trimmed();
    invalidateFilter();
}

bool UnitsTableProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (nameFilter_.isEmpty() || sourceParent.isValid())
        return true;
    const auto* units = qobject_cast<const UnitsTableModel*>(sourceModel());
    if (!units)
        return true;
    const auto& names = units->category().units;
    const auto row = static_cast<std::size_t>(sourceRow);
    return row < names.size() && toQString(names[row]).contains(nameFilter_, Qt::CaseInsensitive);
}

bool UnitsTableProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const bool leftEmpty = !left.data(UnitsTableModel::StoredRole).isValid();
    const bool rightEmpty = !right.data(UnitsTableModel::StoredRole).isValid();
    if (leftEmpty != rightEmpty)
        // A descending sort puts what is less at the end.
        return sortOrder() == Qt::AscendingOrder ? rightEmpty : leftEmpty;
    if (leftEmpty)
        return false;
    return QSortFilterProxyModel::lessThan(left, right);
}
