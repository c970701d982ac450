// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/code_list.h"

// Moves the selection from code; an index outside 0 to count() - 1, such as -1, drops it instead.
void CodeList::selectIndex(int index) {
    if (index >= 0 && index < count()) {
        setCurrentIndex(index);
    } else if (currentIndex() != -1) {
        setCurrentIndex(-1);
        setEditText(QString());
    }
}
