// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/window_placement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

// Shrinks the window until its frame fits the screen, then moves it beside the main one. The left
// and top limits are applied last, so they win when a minimum size keeps the window too big.
void placeBeside(QWidget& window, const QRect& main) {
    const QScreen* screen = window.screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize frame = window.frameGeometry().size() - window.size();
    window.resize(std::min(window.width(), room.width() - frame.width()),
                  std::min(window.height(), room.height() - frame.height()));
    const QSize outside = window.size() + frame;
    // QRect::right() is the last column inside, hence the + 1: a room 1024 wide from 0 and a
    // window 300 wide give 724 at most.
    const int x = std::min(main.right() + 8, room.right() + 1 - outside.width());
    const int y = std::min(main.top(), room.bottom() + 1 - outside.height());
    window.move(std::max(x, room.left()), std::max(y, room.top()));
}
