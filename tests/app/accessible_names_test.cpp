// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "app/qt_text.h"
#include "form_fixture.h"
#include "stats/categories.h"
#include "test_registry.h"

namespace {

QString accessibleName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

} // namespace

// What a screen reader announces for each control of the category pages.
class AccessibleNamesTest : public QObject {
    Q_OBJECT
private slots:
    // Every captioned control, taken from the tables.
    void captionedControlsAreNamedByTheirCaption_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("label");
        for (const qm::stats::Category* category : qm::stats::allCategories())
            for (const qm::stats::Field& field : category->fields)
                if (!field.label.empty())
                    QTest::addRow("%s %s", category->caption.data(), field.name.data())
                        << toQString(field.controls[0]) << toQString(field.label);
    }
    void captionedControlsAreNamedByTheirCaption() {
        QFETCH(QString, control);
        QFETCH(QString, label);
        FormFixture f;
        const QString caption = f.control<QLabel>(label)->text();
        QVERIFY(!caption.isEmpty());
        QCOMPARE(accessibleName(f.control<QWidget>(control)), caption);
    }

    // Known names, so that a table that pairs the wrong label cannot pass above.
    void namesAsThePlayerReadsThem_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("Infantry cost") << "SpinEdit14"
                                       << "Cost";
        QTest::newRow("Vehicles secondary weapon") << "ComboBox18"
                                                   << "Secondary Weapon";
        QTest::newRow("Air Units payload") << "SpinEdit7"
                                           << "PayLoad (ammo)";
        QTest::newRow("Naval Units sight") << "SpinEdit22"
                                           << "Sight";
        QTest::newRow("Buildings construction") << "ComboBox8"
                                                << "Construction Type";
        // Check boxes carry their own text.
        QTest::newRow("Infantry GDI") << "CheckBox6"
                                      << "GDI";
        QTest::newRow("Air Units flag") << "CheckBox7"
                                        << "Units will attack this unit";
    }
    void namesAsThePlayerReadsThem() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        FormFixture f;
        QCOMPARE(accessibleName(f.control<QWidget>(control)), name);
    }
};

QM_REGISTER_TEST(AccessibleNamesTest);
#include "accessible_names_test.moc"
