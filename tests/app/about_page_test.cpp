// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QtMath>

#include "app/main_window/about_page.h"
#include "form_fixture.h"
#include "test_registry.h"

namespace {

const QString kWords =
    QStringLiteral("As far as I know, the first ever Quartermaster anywhere. Any "
                   "comments, suggestions or bugs can be e-mailed to me at");

// The window shown with the About page in front, its labels laid out as the player
// sees them.
bool showAboutPage(FormFixture& f) {
    f.form->show();
    if (!QTest::qWaitForWindowExposed(f.form.get()))
        return false;
    f.control<QTabWidget>("PageControl1")->setCurrentWidget(f.control<QWidget>("TabSheet6"));
    return true;
}

// The height of one line of text in a label with this font.
int lineHeight(const QFont& font) {
    QLabel oneLine(QStringLiteral("at"));
    oneLine.setFont(font);
    return oneLine.sizeHint().height();
}

// The columns of `label` with ink between rows `top` and `bottom` (exclusive), drawn
// on white.
QList<int> inkColumns(QWidget* label, int top, int bottom) {
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                columns << x;
                break;
            }
    return columns;
}

} // namespace

class AboutPageTest : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("version") << "Label59"
                                 << "Quartermaster Version 1.2b";
        QTest::newRow("invitation") << "Label61" << kWords + QString(54, ' ') + ".";
        QTest::newRow("acknowledgements") << "Label64"
                                          << "Acknowledgements and Thanks to:";
    }
    void texts() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        FormFixture f;
        auto* label = f.control<QLabel>(name);
        QCOMPARE(label->parentWidget()->objectName(), QString("TabSheet6"));
        QCOMPARE(label->text(), text);
    }

    void rightsNoticeAndThanks() {
        FormFixture f;
        QVERIFY(showAboutPage(f));
        auto* notice = f.control<QLabel>("Label60");
        QVERIFY(notice->text().contains(QRegularExpression("\\b(19|20)\\d\\d\\b")));
        // The program is free software: the notice names its licence and reserves nothing.
        QVERIFY(notice->text().contains("GNU GPL 3 or later"));
        QVERIFY(!notice->text().contains("reserved"));
        QVERIFY(!notice->wordWrap());
        QVERIFY(!notice->text().contains('\n'));
        QCOMPARE(notice->pos(), QPoint(16, 32));
        // Two acknowledgements, each word-wrapped onto two lines in its box.
        for (const char* name : {"Label65", "Label27"}) {
            auto* thanks = f.control<QLabel>(name);
            QVERIFY2(thanks->wordWrap(), name);
            QVERIFY2(!thanks->text().isEmpty(), name);
            const int line = lineHeight(thanks->font());
            const int needed = thanks->heightForWidth(thanks->width());
            QVERIFY2(needed > line && needed <= 2 * line, name);
        }
    }

    void addressOpensMail() {
        FormFixture f;
        QVERIFY(showAboutPage(f));
        f.messages.clear();
        auto* address = f.control<QLabel>("Label62");
        QCOMPARE(address->text(), kContactAddress);
        QVERIFY(address->text().contains('@'));
        QCOMPARE(address->palette().color(QPalette::WindowText), QColor(Qt::blue));
        QCOMPARE(address->cursor().shape(), Qt::PointingHandCursor);

        QTest::mouseClick(address, Qt::LeftButton);
        // The address this build was configured with (QM_CONTACT_ADDRESS).
        QCOMPARE(f.openedUrls, QList<QUrl>({QUrl(QStringLiteral("mailto:" QM_CONTACT_ADDRESS))}));
        QCOMPARE(f.openedUrls.first(), QUrl("mailto:" + address->text()));
        QCOMPARE(f.openedUrls.first().scheme(), QString("mailto"));
        QCOMPARE(f.messages.shown.size(), 0);

        // Pressed on the address but released away from it: no click.
        QTest::mousePress(address, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(address, Qt::LeftButton, {}, QPoint(5, 40));
        QCOMPARE(f.openedUrls.size(), 1);
        QTest::mouseClick(address, Qt::RightButton);
        QCOMPARE(f.openedUrls.size(), 1);
    }

    void addressWithoutGameFile() {
        // The page reads no file: the link works even when the game was not found.
        FormFixture f(false);
        f.open();
        QVERIFY(f.form->endRequested());
        f.messages.clear();
        f.form->Label62Click();
        QCOMPARE(f.openedUrls, QList<QUrl>({QUrl("mailto:" + kContactAddress)}));
        QCOMPARE(f.messages.shown.size(), 0);
    }

    void otherLabelsOpenNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("version") << "Label59";
        QTest::newRow("rights") << "Label60";
        QTest::newRow("invitation") << "Label61";
        QTest::newRow("acknowledgements") << "Label64";
        QTest::newRow("first thanks") << "Label65";
        QTest::newRow("second thanks") << "Label27";
    }
    void otherLabelsOpenNothing() {
        QFETCH(QString, name);
        FormFixture f;
        QVERIFY(showAboutPage(f));
        f.messages.clear();
        QTest::mouseClick(f.control<QLabel>(name), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(f.openedUrls, QList<QUrl>());
        QCOMPARE(f.messages.shown.size(), 0);
    }

    // The address fills the gap after "at" on the invitation's third line, and the
    // invitation's closing full stop follows it.
    void addressInTheGapAfterAt() {
        FormFixture f;
        QVERIFY(showAboutPage(f));
        auto* invitation = f.control<QLabel>("Label61");
        auto* address = f.control<QLabel>("Label62");
        QCOMPARE(invitation->geometry().topLeft(), QPoint(16, 56));
        QCOMPARE(invitation->width(), 260);

        // Where the words wrap in the invitation's font and width.
        QTextLayout words(kWords, invitation->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        words.setTextOption(option);
        words.beginLayout();
        QList<QTextLine> lines;
        for (QTextLine line = words.createLine(); line.isValid(); line = words.createLine()) {
            line.setLineWidth(invitation->width());
            lines << line;
        }
        words.endLayout();
        QCOMPARE(lines.size(), 3);
        const QString lastLine = kWords.mid(lines[2].textStart());
        QVERIFY2(lastLine.endsWith("me at"), qPrintable(lastLine));
        const int atEnd = qCeil(lines[2].naturalTextWidth());

        // A wrapped label of the first two lines gives where the third one starts.
        QLabel firstTwo(kWords.left(lines[2].textStart()));
        firstTwo.setFont(invitation->font());
        firstTwo.setWordWrap(true);
        const int thirdLineTop = firstTwo.heightForWidth(invitation->width());
        const int line = lineHeight(invitation->font());
        QCOMPARE(invitation->height(), thirdLineTop + line); // three lines, no more

        const QRect room = address->geometry().translated(-invitation->pos());
        QCOMPARE(room.top(), thirdLineTop);
        QVERIFY(room.height() <= line);
        QVERIFY2(room.left() > atEnd,
                 qPrintable(QString("%1 after %2").arg(room.left()).arg(atEnd)));
        QVERIFY(room.left() <=
                std::max(84, atEnd + 2 * invitation->fontMetrics().horizontalAdvance(' ')));
        QVERIFY(address->sizeHint().width() <= address->width());
        QVERIFY(address->sizeHint().height() <= address->height());

        // What is drawn on the third line: the words up to "at", nothing under the
        // address, then the full stop right after it, inside the label.
        const QList<int> ink = inkColumns(invitation, thirdLineTop, thirdLineTop + line);
        QVERIFY(!ink.isEmpty());
        QList<int> beforeAddress, underAddress, afterAddress;
        for (int x : ink)
            (x < room.left()     ? beforeAddress
             : x <= room.right() ? underAddress
                                 : afterAddress)
                << x;
        QCOMPARE(underAddress, QList<int>());
        QVERIFY(!beforeAddress.isEmpty() && beforeAddress.last() <= atEnd);
        QVERIFY(!afterAddress.isEmpty());
        const int stopWidth = invitation->fontMetrics().horizontalAdvance('.');
        QVERIFY2(afterAddress.first() <= room.right() + 1 + stopWidth,
                 qPrintable(QString("full stop at %1, address ends at %2")
                                .arg(afterAddress.first())
                                .arg(room.right())));
        QVERIFY(afterAddress.last() < invitation->width());
        QVERIFY(afterAddress.last() - afterAddress.first() < stopWidth);
        // The address itself is drawn inside its label, from its left edge.
        const QList<int> addressInk = inkColumns(address, 0, address->height());
        QVERIFY(!addressInk.isEmpty());
        QVERIFY(addressInk.first() <= 2);
        QVERIFY(addressInk.last() < address->width());
    }

    void nothingClipped() {
        FormFixture f;
        QVERIFY(showAboutPage(f));
        QWidget* page = f.control<QWidget>("TabSheet6");
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        QCOMPARE(labels.size(), 7);
        for (QLabel* label : labels) {
            const QString name = label->objectName();
            if (label->wordWrap()) {
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                         qPrintable(name));
            } else {
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(name));
                QVERIFY2(label->sizeHint().height() <= label->height(), qPrintable(name));
            }
            QVERIFY2(label->geometry().right() < page->width(), qPrintable(name));
            QVERIFY2(label->geometry().bottom() < page->height(), qPrintable(name));
            for (QLabel* other : labels) {
                // The address lies over the invitation by design.
                const QSet<QString> pair{name, other->objectName()};
                if (other == label || pair == QSet<QString>{"Label61", "Label62"})
                    continue;
                QVERIFY2(!label->geometry().intersects(other->geometry()),
                         qPrintable(name + " overlaps " + other->objectName()));
            }
        }
    }
};

QM_REGISTER_TEST(AboutPageTest);
#include "about_page_test.moc"
