// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

#include "app/shell/classic_font.h"
#include "test_registry.h"

// The layout checks of every page measure text in the window's font, so they mean
// something only where that font is a real face. Qt's offscreen platform on Windows
// finds no font unless it is given a folder of them, and then draws each letter as a box
// as wide as the font is high: every check of a wrapped text fails there for a fault the
// player never sees.
class ClassicFontTest : public QObject {
    Q_OBJECT
private slots:
    void isARealProportionalFace() {
        const QFont font = classicFont();
        QCOMPARE(font.pixelSize(), 11);
        const QFontInfo info(font);
        QVERIFY2(QFontDatabase::families().contains(info.family()), qPrintable(info.family()));
        const QFontMetrics metrics(font);
        QVERIFY2(metrics.horizontalAdvance(u'i') < metrics.horizontalAdvance(u'W'),
                 "every letter is as wide as the next: a stand-in for a missing font");
        // An average letter of a sans serif at 11 pixels, as the pages were laid out for.
        const QString sample = QStringLiteral("Acknowledgements and Thanks to:");
        const int perLetter = metrics.horizontalAdvance(sample) / int(sample.size());
        QVERIFY2(perLetter >= 4 && perLetter <= 7, qPrintable(QString::number(perLetter)));
    }
};

QM_REGISTER_TEST(ClassicFontTest);
#include "classic_font_test.moc"
