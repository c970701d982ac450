// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QTest>

#include "app/widgets/numeric_control.h"
#include "app/widgets/unit_chooser.h"
#include "form_fixture.h"
#include "test_registry.h"

// Takes one unit's cost through the whole round trip: from bytes in the game file to the page, and
// from an edited page back to the bytes with its message.
class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    void infantryUnitLoadsAndSaves() {
        FormFixture f;
        f.open();
        QCOMPARE(f.messages.texts(RecordingMessages::Kind::ErrorBox), QStringList());
        // Low byte first: 44 + 1 * 256 = 300, the text the page has to show.
        f.dir.setBytesAt(256225, {44, 1});
        f.control<UnitChooser>("ComboBox19")->setCurrentIndex(1);
        QCOMPARE(f.control<NumericControl>("SpinEdit14")->text(), QString("300"));
        f.control<NumericControl>("SpinEdit14")->setValue(512);
        f.form->Panel2Click();
        // 512 is 2 * 256 + 0, so a swapped byte order would show here.
        QCOMPARE(f.dir.bytesAt(256225, 2), QList<int>({0, 2}));
        QCOMPARE(f.messages.texts(RecordingMessages::Kind::Message).last(),
                 QString("Infantry Data has been saved"));
    }
};

QM_REGISTER_TEST(SmokeTest);
#include "smoke_test.moc"
