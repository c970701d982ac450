// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "app/shell/qt_text.h"
#include "form_fixture.h"
#include "stats/categories.h"
#include "statsfile/unit_names.h"
#include "test_registry.h"

using qm::stats::FieldKind;

// A stats file names each field as its page captions it, and each page by its tab: the
// format is only readable by a player while the two agree.
class StatsFileNamesTest : public QObject {
    Q_OBJECT
private slots:
    // Takes its rows from the categories themselves, so a field added there is checked without a
    // change here.
    void fieldNameIsItsCaptionOnThePage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        for (const qm::stats::Category* category : qm::stats::allCategories())
            for (const qm::stats::Field& field : category->fields)
                QTest::addRow("%s %s", category->caption.data(), field.name.data())
                    << toQString(category->caption) << toQString(field.name);
    }
    void fieldNameIsItsCaptionOnThePage() {
        QFETCH(QString, page);
        QFETCH(QString, field);
        // Looks page and field up by their names, as text from a stats file has to be, so a
        // caption that cannot be found again fails before any widget is compared.
        const qm::stats::Category* category = qm::statsfile::pageNamed(page.toStdString());
        QVERIFY(category != nullptr);
        const auto index = qm::statsfile::fieldNamed(*category, field.toStdString());
        QVERIFY(index.has_value());
        const qm::stats::Field& definition = category->fields[*index];

        FormFixture f;
        // The search stays within the field's own page, so a widget of another page cannot stand
        // in for a missing one.
        auto* tab = f.control<QWidget>(toQString(category->page));
        // Where the caption stands depends on the field: in its label if it has one, on two boxes
        // for a Side, and otherwise on the check box itself. The label is tried first, so a Side
        // with a label would be compared by that.
        if (!definition.label.empty()) {
            QCOMPARE(tab->findChild<QLabel*>(toQString(definition.label))->text(), field);
        } else if (definition.kind == FieldKind::Side) {
            // Shown as two boxes; the file's values name them.
            QCOMPARE(tab->findChild<QCheckBox*>(toQString(definition.controls[0]))->text(),
                     QStringLiteral("GDI"));
            QCOMPARE(tab->findChild<QCheckBox*>(toQString(definition.controls[1]))->text(),
                     QStringLiteral("NOD"));
        } else {
            auto* box = tab->findChild<QCheckBox*>(toQString(definition.controls[0]));
            QVERIFY2(box != nullptr, "a field without a label is a check box");
            QCOMPARE(box->text(), field);
        }
    }

    void pageNameIsItsTabCaption() {
        FormFixture f;
        auto* tabs = f.control<QTabWidget>(QStringLiteral("PageControl1"));
        for (const qm::stats::Category* category : qm::stats::allCategories()) {
            // A page that is not among the tabs gives -1, for which tabText() returns empty text,
            // so the comparison fails instead of passing unnoticed.
            const int index = tabs->indexOf(f.control<QWidget>(toQString(category->page)));
            QCOMPARE(tabs->tabText(index), toQString(category->caption));
        }
    }
};

QM_REGISTER_TEST(StatsFileNamesTest);
#include "stats_file_names_test.moc"
