// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/shell/full_stop.h"
#include "app/shell/qt_messages.h"
#include "test_registry.h"

namespace {

// What a dialog showed, noted while it was open.
struct Seen {
    // Stays false when no box came up in time; the other fields then keep their defaults, so tests
    // check this one first.
    bool found = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // In the order the box returns them, with the "&" of the shortcut letter still in the text.
    QStringList buttons;
    QString defaultButton;
    QString escapeButton;
    bool leftOpen = false; // the answer did not dismiss it
};

using Answer = std::function<void(QMessageBox&)>;

// Waits for the modal message box that `show` opens, notes what it shows and answers
// it. A box that never comes up, or that the answer does not dismiss, is noted instead of
// hanging the test.
Seen whileOpen(const std::function<void()>& show, const Answer& answer) {
    // A modal box blocks its caller in an event loop of its own, so the test cannot act after
    // `show()`. A timer started beforehand fires inside that loop and does the work there. The
    // lambdas hold `seen` by reference, which is valid because it lives until `show()` has
    // returned.
    Seen seen;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not exist yet, may not be visible yet, or another kind of widget may be
        // modal; in each case the next tick looks again, until 5 seconds are over.
        if (!box || !box->isVisible()) {
            if (waited.elapsed() > 5000)
                poll.stop();
            return;
        }
        // Stopped before the answer is given, so that a later tick cannot note and answer the same
        // box a second time.
        poll.stop();
        seen.found = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        // A box may have no default or escape button; the text then stays empty, which the
        // comparisons report as a mismatch.
        if (box->defaultButton())
            seen.defaultButton = box->defaultButton()->text();
        if (box->escapeButton())
            seen.escapeButton = box->escapeButton()->text();
        answer(*box);
        // The box is the timer's context: once the answer has dismissed it, this never runs.
        QTimer::singleShot(3000, box, [&seen, box] {
            // Reached only if the box is still there 3 seconds after the answer. Closing it by
            // force lets `show()` return, so the test fails on `leftOpen` instead of blocking.
            seen.leftOpen = true;
            box->done(0);
        });
    });
    poll.start();
    show();
    return seen;
}

// Compares the whole text including the "&", so "&Yes" is found but "Yes" is not. Gives null when
// no button matches.
QAbstractButton* buttonNamed(QMessageBox& box, const QString& text) {
    for (QAbstractButton* button : box.buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

void pressKey(QMessageBox& box, Qt::Key key) {
    // Keys go to the widget that holds the focus inside the box, as real typing would, or to the
    // box itself when none does.
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QTest::keyClick(target, key);
}

} // namespace

// Lets the icon type be used as a test data column and fetched again. The macro has to stand
// outside any namespace, hence its place here.
Q_DECLARE_METATYPE(QMessageBox::Icon)

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // The number picks the call in the switch of `kinds`: 0 and 1 have their own case and 2 falls
    // to the default. The caption and the icon together tell the three boxes apart.
    void kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("plain message box") << 0 << "Quartermaster" << QMessageBox::NoIcon;
        QTest::newRow("error dialog") << 1 << "Error" << QMessageBox::Critical;
        QTest::newRow("error box") << 2 << "Quartermaster" << QMessageBox::Critical;
    }
    // The three boxes with one "OK" button: it is both the default and the escape button.
    void kinds() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QMessageBox::Icon, icon);
        const QString text = QStringLiteral("Vantor95.EXE Opened Succesfully. Remember to "
                                            "manually backup your Vantor95 executable");
        QtMessages messages;
        const auto show = [&] {
            switch (kind) {
            case 0:
                messages.showMessage(text);
                break;
            case 1:
                messages.showErrorDialog(text);
                break;
            default:
                messages.showErrorBox(text);
            }
        };
        // The box is opened anew for each key, since the first answer closes it. Enter acts
        // through the default button and Esc through the escape button, and both have to dismiss
        // it.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            const Seen seen = whileOpen(show, [key](QMessageBox& box) { pressKey(box, key); });
            QVERIFY(seen.found);
            QVERIFY(!seen.leftOpen);
            QCOMPARE(seen.caption, caption);
            QCOMPARE(seen.text, text);
            QCOMPARE(seen.icon, icon);
            QCOMPARE(seen.buttons, QStringList({"OK"}));
            QCOMPARE(seen.defaultButton, QString("OK"));
            QCOMPARE(seen.escapeButton, QString("OK"));
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
        }
    }

    // `how` is a small command read by the test: "click " followed by a button's exact text,
    // "Enter", "Esc", or anything else to close the window. Enter means yes; Esc and closing both
    // mean no.
    void confirmation_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes clicked") << "click &Yes" << true;
        QTest::newRow("Enter") << "Enter" << true;
        QTest::newRow("No clicked") << "click &No" << false;
        QTest::newRow("Esc") << "Esc" << false;
        QTest::newRow("closed") << "close" << false;
    }
    void confirmation() {
        QFETCH(QString, how);
        QFETCH(bool, yes);
        const QString question =
            QStringLiteral("This will default ALL your edited values. Do you wish to continue?");
        QtMessages messages;
        // Starts as the opposite of the expected answer, so that the final comparison fails if the
        // call never delivers a result.
        bool answered = !yes;
        const Seen seen = whileOpen([&] { answered = messages.askConfirmation(question); },
                                    [&](QMessageBox& box) {
                                        // The prefix is six characters long, so `mid(6)` turns
                                        // "click &Yes" into "&Yes".
                                        if (how.startsWith("click ")) {
                                            QAbstractButton* b = buttonNamed(box, how.mid(6));
                                            // Without a matching button nothing is pressed;
                                            // `whileOpen` then closes the box after its wait and
                                            // the test fails on `leftOpen`.
                                            if (b)
                                                QTest::mouseClick(b, Qt::LeftButton);
                                        } else if (how == "Enter") {
                                            pressKey(box, Qt::Key_Return);
                                        } else if (how == "Esc") {
                                            pressKey(box, Qt::Key_Escape);
                                        } else {
                                            // Closes the box without using a button, which must
                                            // count as the escape button and so as "No".
                                            box.close();
                                        }
                                    });
        QVERIFY(seen.found);
        QVERIFY(!seen.leftOpen);
        QCOMPARE(seen.caption, QString("Confirm"));
        QCOMPARE(seen.text, question);
        QCOMPARE(seen.icon, QMessageBox::Question);
        QCOMPARE(seen.buttons, QStringList({"&Yes", "&No"}));
        QCOMPARE(seen.defaultButton, QString("&Yes"));
        QCOMPARE(seen.escapeButton, QString("&No"));
        QCOMPARE(answered, yes);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void fullStop_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // A full stop is added after a letter, a digit or a slash, and to an empty text. A text
        // ending in another full stop, an exclamation mark, a blank, a closing parenthesis, a
        // comma or a hyphen is left unchanged.
        QTest::newRow("range failure") << "Range check error"
                                       << "Range check error.";
        QTest::newRow("file failure") << "File access denied"
                                      << "File access denied.";
        QTest::newRow("ends in a digit") << "I/O error 103"
                                         << "I/O error 103.";
        QTest::newRow("ends in a letter") << "a"
                                          << "a.";
        QTest::newRow("ends in a slash") << "disk/"
                                         << "disk/.";
        QTest::newRow("empty") << ""
                               << ".";
        QTest::newRow("has its full stop") << "Disk full."
                                           << "Disk full.";
        QTest::newRow("exclamation mark") << "Not found!"
                                          << "Not found!";
        QTest::newRow("trailing blank") << "Range check error "
                                        << "Range check error ";
        QTest::newRow("closing parenthesis") << "error (5)"
                                             << "error (5)";
        QTest::newRow("comma") << "one,"
                               << "one,";
        QTest::newRow("hyphen") << "error -"
                                << "error -";
        // A letter outside ASCII counts as a letter too, so the text gets its full stop.
        QTest::newRow("above ASCII")
            << QString::fromUtf8("Fehler \u00fc") << QString::fromUtf8("Fehler \u00fc.");
    }
    void fullStop() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(withFullStop(text), shown);
    }
};

QM_REGISTER_TEST(DialogsTest);
#include "dialogs_test.moc"
