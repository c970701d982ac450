// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the stats files: drops onto it and onto its controls, handed to
// the stats-file actions.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include "app/main_window/tform1.h"
#include "app/stats_files/stats_file_actions.h"

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    statsFiles_->dragOver(*event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    statsFiles_->dragOver(*event);
}

void TForm1::dropEvent(QDropEvent* event) {
    statsFiles_->drop(*event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    auto* drag = static_cast<QDropEvent*>(event);
    // Other drags, text among them, stay the control's.
    if (!drag->mimeData()->hasUrls())
        return false;
    if (type == QEvent::Drop)
        statsFiles_->drop(*drag);
    else
        statsFiles_->dragOver(*drag);
    return true;
}
