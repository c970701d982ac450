// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// The history's cells in a tree view. An entry the model greys (undone, not written,
// damaged) stays greyed when it is selected: a style draws a selected row in the
// selection's own text colour, over the model's, so the chosen entry of "Undo this change"
// would look as written as before. A cell of a stretched column is as high as its text
// wrapped to the column's width: the tree view asks for heights without a width.
class EntryDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit EntryDelegate(QTreeView* view);
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QTreeView* view_;
};
