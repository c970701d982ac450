// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QObject>
#include <functional>

// Opens a page's own context menu for every request on the page that none of its
// controls takes itself: a right-click, the menu key or Shift+F10.
class ContextMenuFilter final : public QObject {
public:
    using Open = std::function<void(const QPoint& globalPosition)>;

    ContextMenuFilter(Open open, QObject* parent) : QObject(parent), open_(std::move(open)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            open_(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        // The keys that ask for a menu, when the control with the focus left them: the
        // menu opens over that control.
        if (event->type() == QEvent::KeyPress && isMenuKey(*static_cast<QKeyEvent*>(event))) {
            QWidget* at = QApplication::focusWidget();
            if (!at)
                at = qobject_cast<QWidget*>(watched);
            if (at) {
                open_(at->mapToGlobal(at->rect().center()));
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool isMenuKey(const QKeyEvent& key) {
        return key.key() == Qt::Key_Menu ||
               (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
    }

    Open open_;
};
