// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/editable_list.h"

#include <QLineEdit>

// Funnels two sources into one changed() signal: typing goes through followTypedText, which emits
// it itself, and index changes from elsewhere go through the lambda, which stays silent while
// followingText_ is set.
EditableList::EditableList(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(16);
    connect(lineEdit(), &QLineEdit::textEdited, this, &EditableList::followTypedText);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!followingText_)
            emit changed();
    });
}

void EditableList::followTypedText(const QString& text) {
    const int match = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (match != currentIndex()) {
        const int cursor = lineEdit()->cursorPosition();
        followingText_ = true;
        setCurrentIndex(match);
        followingText_ = false;
        // Moving to index -1 empties the line edit, so the typed text and cursor are put back;
        // setText does not raise textEdited, so this does not run again.
        if (match < 0) {
            lineEdit()->setText(text);
            lineEdit()->setCursorPosition(cursor);
        }
    }
    emit changed();
}
