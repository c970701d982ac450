// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// A drop-down list whose text can be typed into. Typed text selects the entry it
// names exactly, or no entry at all while keeping what was typed.
class EditableList : public QComboBox {
    Q_OBJECT
public:
    explicit EditableList(QWidget* parent = nullptr);

signals:
    // The text or the selection changed: once for each change.
    void changed();

private:
    void followTypedText(const QString& text);

    bool followingText_ = false;
};
