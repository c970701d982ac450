// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/history_window/entry_delegate.h"

#include <QHeaderView>
#include <QPalette>
#include <QTreeView>
#include <algorithm>

namespace {

// Halfway from the text's colour to its background's: readable, and plainly paler.
QColor paler(const QColor& text, const QColor& background) {
    return QColor((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
                  (text.blue() + background.blue()) / 2);
}

} // namespace

EntryDelegate::EntryDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

QSize EntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (view_->header()->sectionResizeMode(index.column()) != QHeaderView::Stretch)
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem sized = option;
    // A style wraps only within a valid rectangle, which a height of 0 is not.
    sized.rect.setSize(
        QSize(view_->columnWidth(index.column()), std::max(option.rect.height(), 1)));
    return QStyledItemDelegate::sizeHint(sized, index);
}

void EntryDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(Qt::ForegroundRole).isValid())
        return;
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        option->palette.setColor(group, QPalette::HighlightedText,
                                 paler(option->palette.color(group, QPalette::HighlightedText),
                                       option->palette.color(group, QPalette::Highlight)));
}
