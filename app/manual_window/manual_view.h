// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTextEdit>

// The manual's text: read-only rich text whose links lead to its own headings, followed by
// a click, or from the keyboard (Tab and Shift+Tab go from link to link, Enter follows
// one). QTextBrowser would do this, but the Windows Qt is built without it.
class ManualView final : public QTextEdit {
    Q_OBJECT
public:
    explicit ManualView(QWidget* parent = nullptr);

    // Shows the heading a link names ("#stats-files") at the top and puts the cursor
    // there; false, and nothing moves, when no heading has that name.
    bool follow(const QString& href);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The link under the mouse button's press, followed only if the release is on it too.
    QString pressedHref_;
};
