// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "app/pages/control_spec.h"
#include "app/shell/qt_text.h"
#include "form_fixture.h"
#include "stats/categories.h"
#include "test_registry.h"

namespace {

QString accessibleName(QWidget* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<none>");
}

// The first interface below `node` whose widget has the name, as a screen reader walks.
QAccessibleInterface* findByWalking(QAccessibleInterface* node, const QString& name) {
    if (!node)
        return nullptr;
    if (node->object() && node->object()->objectName() == name)
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = findByWalking(node->child(i), name))
            return found;
    return nullptr;
}

// The page's controls as a screen reader meets them: name of the widget, role and the name
// it announces.
QStringList pageAsWalked(const FormFixture& f, const qm::stats::Category& category) {
    QAccessibleInterface* tab = findByWalking(QAccessible::queryAccessibleInterface(f.form.get()),
                                              toQString(category.page));
    if (!tab)
        return {QStringLiteral("(page not found)")};
    QStringList children;
    if (tab->role() != QAccessible::Client)
        children << QStringLiteral("(page's role %1)").arg(int(tab->role()));
    for (int i = 0; i < tab->childCount(); ++i) {
        QAccessibleInterface* child = tab->child(i);
        children << QStringLiteral("%1 %2 %3")
                        .arg(child->object()->objectName())
                        .arg(int(child->role()))
                        .arg(child->text(QAccessible::Name));
    }
    return children;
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

    // A screen reader walking down from the window, before any page was shown, finds each
    // page's controls, a caption named by its text, as it finds them once every page has
    // been in front.
    void everyPageReachedFromTheWindow_data() {
        QTest::addColumn<int>("index");
        for (std::size_t i = 0; i < qm::stats::allCategories().size(); ++i)
            QTest::addRow("%s", qm::stats::allCategories()[i]->caption.data()) << int(i);
    }
    void everyPageReachedFromTheWindow() {
        QFETCH(int, index);
        const qm::stats::Category& category = *qm::stats::allCategories()[std::size_t(index)];
        FormFixture fresh;
        const QStringList walked = pageAsWalked(fresh, category);
        QStringList names;
        for (const QString& child : walked)
            names << child.section(QLatin1Char(' '), 0, 0);
        QStringList expected;
        for (const ControlSpec& spec : layoutOf(category)) {
            expected << toQString(spec.name);
            if (spec.kind == ControlKind::Label || spec.kind == ControlKind::WrappedLabel)
                QVERIFY2(walked.contains(QStringLiteral("%1 %2 %3")
                                             .arg(toQString(spec.name))
                                             .arg(int(QAccessible::StaticText))
                                             .arg(toQString(spec.text))),
                         spec.name.data());
        }
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);

        FormFixture shown;
        shown.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.form.get()));
        auto* pages = shown.control<QTabWidget>("PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            pages->setCurrentIndex(i);
        pages->setCurrentIndex(pages->count() - 1);
        QCOMPARE(pageAsWalked(shown, category), walked);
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
