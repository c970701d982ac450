// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "app/shell/window_icon.h"
#include "test_registry.h"

namespace {

// One square of one colour per size, so a pixmap tells which file it came from.
QColor colourOf(int size) {
    // Every size but 16 and 32 gives blue, so a test can tell only one further size apart; the
    // tests here use 64 for it.
    switch (size) {
    case 16:
        return Qt::red;
    case 32:
        return Qt::green;
    default:
        return Qt::blue;
    }
}

// Raw pixels as the build writes them: rows of R, G, B, A bytes.
bool writeDrawing(const QString& pattern, int size, int cut = 0) {
    // Four bytes a pixel leave no padding at the end of a row, so the file is exactly size x size
    // x 4 bytes: 4096 for size 32, or 4095 with a cut of 1.
    QImage image(size, size, QImage::Format_RGBA8888);
    image.fill(colourOf(size));
    QFile file(pattern.arg(size));
    const qint64 length = image.sizeInBytes() - cut;
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(image.constBits()), length) == length;
}

} // namespace

class WindowIconTest : public QObject {
    Q_OBJECT
private slots:
    // The centre pixel's colour shows which file was used. Asked for 24, the engine takes the 32
    // drawing and scales it down, so a 24 pixel green square is expected; asked for 256, it stays
    // at 64 and blue.
    void readsEachSizeWhenAsked_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("shown"); // the size of the pixmap given
        QTest::addColumn<int>("drawn"); // the size whose file it came from

        QTest::newRow("a size drawn") << 32 << 32 << 32;
        QTest::newRow("the smallest") << 16 << 16 << 16;
        QTest::newRow("between two: the larger, scaled down") << 24 << 24 << 32;
        QTest::newRow("below the smallest: scaled down") << 8 << 8 << 16;
        QTest::newRow("above the largest: never scaled up") << 256 << 64 << 64;
    }
    void readsEachSizeWhenAsked() {
        QFETCH(int, asked);
        QFETCH(int, shown);
        QFETCH(int, drawn);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pattern = dir.filePath(QStringLiteral("icon-%1.rgba"));
        // Made before any file exists: nothing is read until a size is asked for.
        const QIcon icon(new WindowIconEngine(pattern, {64, 16, 32}));
        // The icon counts as non-null from its list of sizes alone, as no file has been written
        // yet.
        QVERIFY(!icon.isNull());
        for (int size : {16, 32, 64})
            QVERIFY(writeDrawing(pattern, size));

        // The sizes were given as 64, 16, 32 and are expected back in ascending order.
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(64, 64)}));
        QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(shown, shown));
        // A device pixel ratio of 1.0 keeps the pixmap's pixels equal to the size asked for,
        // whatever screen the test runs on.
        const QImage image = icon.pixmap(QSize(asked, asked), 1.0).toImage();
        QCOMPARE(image.size(), QSize(shown, shown));
        QCOMPARE(image.pixelColor(shown / 2, shown / 2), colourOf(drawn));
    }

    void paintsCentredInItsRect() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pattern = dir.filePath(QStringLiteral("icon-%1.rgba"));
        QVERIFY(writeDrawing(pattern, 16));
        // QIcon takes ownership of the engine, so nothing here deletes it.
        const QIcon icon(new WindowIconEngine(pattern, {16}));

        QImage canvas(40, 20, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        {
            // The inner block ends the painter before the canvas is read.
            QPainter painter(&canvas);
            icon.paint(&painter, canvas.rect());
        }
        // Centred at its own size, the 16 pixel square covers x 12 to 27 of the 40 pixel canvas.
        // So x 20 lies inside it, while 5 and 35 lie in the white margins on either side.
        QCOMPARE(canvas.pixelColor(20, 10), colourOf(16));
        QCOMPARE(canvas.pixelColor(5, 10), QColor(Qt::white));
        QCOMPARE(canvas.pixelColor(35, 10), QColor(Qt::white));
    }

    void missingOrShortFilesGiveNoPicture() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pattern = dir.filePath(QStringLiteral("icon-%1.rgba"));
        // The 32 file is one byte short and the 16 file is never written, so the two checks below
        // cover a cut file and a missing one.
        QVERIFY(writeDrawing(pattern, 32, 1));
        const QIcon icon(new WindowIconEngine(pattern, {16, 32}));
        QVERIFY(icon.pixmap(QSize(16, 16), 1.0).isNull());
        QVERIFY(icon.pixmap(QSize(32, 32), 1.0).isNull());
        // With no sizes at all the icon itself is null, not just its pixmaps.
        QVERIFY(QIcon(new WindowIconEngine(dir.filePath(QStringLiteral("%1")), {})).isNull());
    }
};

QM_REGISTER_TEST(WindowIconTest);
#include "window_icon_test.moc"
