// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/window_icon.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

// Serves a window's icon from files of raw pixels, read anew for each pixmap asked for. The size
// answered, the file read and the picture painted all follow from one choice: the smallest drawn
// size that covers the wish, else the largest. That choice relies on the ascending order set up
// here.
WindowIconEngine::WindowIconEngine(QString pattern, QList<int> sizes)
    : pattern_(std::move(pattern)), sizes_(std::move(sizes)) {
    std::sort(sizes_.begin(), sizes_.end());
}

QIconEngine* WindowIconEngine::clone() const {
    return new WindowIconEngine(pattern_, sizes_);
}

QString WindowIconEngine::key() const {
    return QStringLiteral("WindowIconEngine");
}

bool WindowIconEngine::isNull() {
    return sizes_.isEmpty();
}

QList<QSize> WindowIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (int size : sizes_)
        sizes << QSize(size, size);
    return sizes;
}

// With 16, 32 and 48 drawn, a wish of 20x24 takes 32 and one of 64x64 takes 48. The list must not
// be empty, or back() has nothing to give; actualSize() checks that first.
int WindowIconEngine::drawnSizeFor(const QSize& size) const {
    const int wanted = std::max(size.width(), size.height());
    const auto covering =
        std::find_if(sizes_.begin(), sizes_.end(), [wanted](int drawn) { return drawn >= wanted; });
    return covering != sizes_.end() ? *covering : sizes_.back();
}

QSize WindowIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    if (sizes_.isEmpty() || size.isEmpty())
        return {};
    // Never larger than drawn: a picture is only ever scaled down.
    const int drawn = drawnSizeFor(size);
    return QSize(drawn, drawn).boundedTo(size);
}

QPixmap WindowIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    const QSize actual = actualSize(size, mode, state);
    if (actual.isEmpty())
        return {};
    const int side = drawnSizeFor(size);
    QImage drawn(side, side, QImage::Format_RGBA8888);
    QFile file(pattern_.arg(side));
    const qint64 length = drawn.sizeInBytes();
    // The pixels go straight into the image's buffer, which fits only when its rows have no
    // padding and the file has exactly the image's length: 32 * 32 * 4 = 4096 bytes for size 32.
    if (drawn.isNull() || drawn.bytesPerLine() != side * 4 || !file.open(QIODevice::ReadOnly) ||
        file.size() != length || file.read(reinterpret_cast<char*>(drawn.bits()), length) != length)
        return {};
    // A wish of 20x24 scales the 32x32 picture to 20x20, as its proportions are kept.
    if (drawn.size() != actual)
        drawn = drawn.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(drawn));
}

void WindowIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                             QIcon::State state) {
    // The rectangle is in logical pixels, the pixmap in device pixels: at ratio 2 a 16x16
    // rectangle asks for 32x32 and is still drawn 16x16.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    picture.setDevicePixelRatio(ratio);
    QRect target(QPoint(), picture.deviceIndependentSize().toSize());
    target.moveCenter(rect.center());
    painter->drawPixmap(target, picture);
}
