// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFrame>

// The coloured "SAVE" panel: its bevel sinks while a mouse button is held on it, and
// a press and release on it is a click.
class SavePanel : public QFrame {
    Q_OBJECT
public:
    SavePanel(const QColor& colour, QWidget* parent = nullptr);

    // What the panel's tooltip says while the page holds nothing unsaved.
    static inline const QString kToolTip = QStringLiteral("Save this unit (Ctrl+S)");

    void setLowered(bool lowered);
    bool isLowered() const { return frameShadow() == QFrame::Sunken; }
    // What a click does, for a press that comes from no mouse (a screen reader's).
    void click() { emit clicked(); }

signals:
    void mouseDown();
    void mouseUp();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
