// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QTest>
#include <limits>

#include "app/widgets/save_panel.h"
#include "shell_checks.h"
#include "test_registry.h"

using namespace shell;

// What a screen reader finds of the SAVE panels and the numeric controls.
class SavePanelAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    // One row for each panel, so a panel that lacks the role, the name or the press action is
    // reported by its own row.
    void savePanelIsAPushButtonNamedSave_data() {
        QTest::addColumn<QString>("panel");
        for (const char* name : {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"})
            QTest::newRow(name) << name;
    }
    void savePanelIsAPushButtonNamedSave() {
        QFETCH(QString, panel);
        // No game is opened here: role, name and action have to be there before any unit is
        // loaded.
        FormFixture f;
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(f.control<SavePanel>(panel));
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("SAVE"));
        // With no children a reader stops at the button and finds no second item inside it.
        QCOMPARE(accessible->childCount(), 0);
        QVERIFY(accessible->actionInterface());
        QVERIFY(accessible->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
    }

    // Press saves, as a click does, once the call has returned.
    void pressActionSaves() {
        FormFixture f;
        f.open();
        chooseGrenadier(f);
        // One more than the file holds, so the comparison after the press can pass only when the
        // save has written it.
        const int cost = f.dir.wordAt(kGrenadierCost) + 1;
        grenadierCost(f)->setValue(cost);
        // Drops what was shown on opening, so that the transcript holds just what the press
        // caused.
        f.messages.clear();
        QAccessible::queryAccessibleInterface(f.control<SavePanel>("Panel2"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // The save runs from the event loop after doAction() has returned. QTRY_COMPARE keeps
        // events going and tries again, where a plain comparison would still read the old cost.
        QTRY_COMPARE(f.dir.wordAt(kGrenadierCost), cost);
        QCOMPARE(transcript(f.messages),
                 QStringList({said(Kind::Message, "Infantry Data has been saved")}));
    }

    void numericControlReportsItsValueAndLimits_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");
        QTest::newRow("a value under a limit") << 255 << "200" << 200 << 255;
        // A limit of 0 means none: the reported maximum is then the largest int and not 0.
        QTest::newRow("no limit") << 0 << "31000" << 31000 << std::numeric_limits<int>::max();
        QTest::newRow("text that is no number") << 30000 << "" << 0 << 30000;
    }
    void numericControlReportsItsValueAndLimits() {
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, maximum);
        NumericControl control;
        control.setLimit(limit);
        // Set on the inner line edit and not through setValue(), which takes a number: the last
        // row needs empty text, and its value must read as 0.
        control.findChild<QLineEdit*>()->setText(text);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
        QVERIFY(accessible && accessible->valueInterface());
        QCOMPARE(accessible->valueInterface()->currentValue().toInt(), value);
        QCOMPARE(accessible->valueInterface()->minimumValue().toInt(), 0);
        QCOMPARE(accessible->valueInterface()->maximumValue().toInt(), maximum);
    }
};

QM_REGISTER_TEST(SavePanelAccessibleTest);
#include "save_panel_accessible_test.moc"
