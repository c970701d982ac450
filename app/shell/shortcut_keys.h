// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>

// What opens a page's table from the page, and names it in the page's menu.
inline QKeySequence showUnitsTableKey() {
    return QKeySequence(Qt::CTRL | Qt::Key_T);
}
