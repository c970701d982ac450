// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/widgets/editable_list.h"

// A list of codes (armour, weapon, construction type) that a field is shown in.
class CodeList : public EditableList {
    Q_OBJECT
public:
    using EditableList::EditableList;

    // Selects the entry, or clears a selection (and its text) for an index the list
    // lacks; a list without a selection keeps the text it shows.
    void selectIndex(int index);
    int selectedIndex() const { return currentIndex(); }
};
