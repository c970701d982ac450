// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/manual_window/manual_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

#include "app/manual_window/manual_view.h"
#include "app/shell/window_placement.h"

namespace {

// Rendered from docs/manual.md by manual.cmake.
QString manualHtml() {
    // The ":/" prefix names a resource compiled into the program, so no file on the player's disk
    // is read.
    QFile file(QStringLiteral(":/manual/manual.html"));
    // qFatal ends the program, so the read below runs only on an open file.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the manual is not compiled into the program: %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Qt::Window gives it a frame of its own even with a parent; the owner still deletes it with its
// other children.
ManualWindow::ManualWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
    view_ = new ManualView(this);
    // The title read next comes out of the parsed HTML, so the text has to be set first.
    view_->setHtml(manualHtml());
    // The manual's own title, its first heading.
    const QString title = view_->document()->metaInformation(QTextDocument::DocumentTitle);
    setWindowTitle(title);
    setAccessibleName(title);
    view_->setAccessibleName(QStringLiteral("Text of the manual"));

    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_);
    layout->addLayout(buttons);
    resize(640, 700);
}

void ManualWindow::showBesideOwner() {
    // Set before show(), which runs showEvent. A manual already in view is only raised, and so
    // stays where the player moved it.
    if (!isVisible())
        placeOnShow_ = true;
    show();
    raise();
    activateWindow();
}

void ManualWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events also arrive when a minimised window is restored; those find the flag clear and
    // leave the position alone.
    if (!placeOnShow_)
        return;
    placeOnShow_ = false;
    if (const QWidget* owner = parentWidget())
        placeBeside(*this, owner->window()->frameGeometry());
}

ManualWindow* showManual(QWidget* owner) {
    // Without an owner the one window is the program's, and goes when it is closed.
    static QPointer<ManualWindow> ownerless;
    // An owned manual is only hidden by closing, so it is found here again with its scroll
    // position. The ownerless one is deleted by closing, which resets the QPointer to null, and
    // the next call makes a new window.
    ManualWindow* window =
        owner ? owner->findChild<ManualWindow*>(QString(), Qt::FindDirectChildrenOnly)
              : ownerless.data();
    if (!window) {
        window = new ManualWindow(owner);
        if (!owner) {
            window->setAttribute(Qt::WA_DeleteOnClose);
            ownerless = window;
        }
    }
    window->showBesideOwner();
    return window;
}
