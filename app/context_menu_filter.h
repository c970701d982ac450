#pragma once

#include <QContextMenuEvent>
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
        if (event->type() != QEvent::ContextMenu)
            return QObject::eventFilter(watched, event);
        open_(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }

private:
    Open open_;
};
