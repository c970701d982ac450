// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/widgets/save_panel.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/widgets/save_panel_accessible.h"

SavePanel::SavePanel(const QColor& colour, QWidget* parent) : QFrame(parent) {
    installSavePanelAccessibility();
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    // Out of the tab order: the keyboard saves the page in view with Ctrl+S.
    setFocusPolicy(Qt::NoFocus);
    setToolTip(kToolTip);

    auto* caption = new QLabel(QStringLiteral("SAVE"), this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette text = caption->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    caption->setPalette(text);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(caption);

    // A screen reader that asked while this was still being built as a bare frame got a
    // frame's interface; let it go, so the next question gets the button's.
    if (QAccessibleInterface* early = QAccessible::queryAccessibleInterface(this);
        early && early->role() != QAccessible::Button)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
}

void SavePanel::setLowered(bool lowered) {
    setFrameShadow(lowered ? QFrame::Sunken : QFrame::Raised);
}

void SavePanel::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit mouseDown();
}

void SavePanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    emit mouseUp();
    // Any button moves the bevel; only the primary one clicks.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
