// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

#include "stats/category.h"

// The editor of each kind of field is the page's own control for it: a numeric control
// with the unit's limit, the field's list, a choice of Side's two boxes. A flag needs no
// editor: its cell is a check box. An editor closed without a change changes nothing, so
// a value the page cannot show stays as the file holds it.
class NumberDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

class ListDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    ListDelegate(const qm::stats::Field& field, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    const qm::stats::Field& field_;
};

class SideDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// The delegate for a column of the field's kind; nothing for a flag, whose check box the
// view's own delegate draws and toggles.
QStyledItemDelegate* delegateFor(const qm::stats::Field& field, QObject* parent);
