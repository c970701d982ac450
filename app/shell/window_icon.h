// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIconEngine>
#include <QList>
#include <QString>

// An icon drawn at a few sizes, one file of raw pixels per size (rows of R, G, B, A bytes,
// icons/png_to_rgba.py), that reads a size only when a window system asks for it and keeps
// nothing: a window's icon is wanted once per window. A QIcon made with addFile() would
// hold every size decoded for the program's whole run, and its image reader loads every
// image format plugin there is. Every mode and state shows the same picture.
class WindowIconEngine final : public QIconEngine {
public:
    // `pattern` names the file of each size, with %1 for the size in pixels.
    WindowIconEngine(QString pattern, QList<int> sizes);

    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;

private:
    // The smallest size drawn that covers `size`, or the largest there is.
    int drawnSizeFor(const QSize& size) const;

    QString pattern_;
    QList<int> sizes_; // ascending
};
