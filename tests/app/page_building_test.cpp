// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A category page's controls are built the first time anything needs them; until then the
// window holds the page's tab alone. A page not built has no unit chosen and nothing typed,
// so a change of the file passes it by: once built, it reads the file as the file is then.
#include <QAccessible>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "app/main_window/editor_actions.h"
#include "app/pages/control_spec.h"
#include "app/shell/qt_text.h"
#include "app/stats_files/stats_file_actions.h"
#include "app/widgets/save_panel.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "test_registry.h"

using namespace shell;
using qm::stats::Category;

namespace {

// The captions of the pages whose controls exist. Asked of the window directly, as the
// fixture's lookup would build what it looks for.
QStringList builtPages(const FormFixture& f) {
    QStringList built;
    for (const Category* category : qm::stats::allCategories())
        if (f.form->findChild<UnitChooser*>(toQString(category->chooser)))
            built << toQString(category->caption);
    return built;
}

// The page's tab as the tab control holds it, its controls left as they are.
QWidget* tabOf(const FormFixture& f, const Category& category) {
    auto* pages = f.form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->objectName() == toQString(category.page))
            return pages->widget(i);
    return nullptr;
}

void showWindow(FormFixture& f) {
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    QVERIFY(f.form->document().isOpen());
}

enum class Asker { Shown, ChooserHandler, SavePanelHandler, PageMenu, ScreenReader, Lookup };

} // namespace

class PageBuildingTest : public QObject {
    Q_OBJECT
private slots:
    // The window starts on the About page with all six tabs and no category page built.
    void startsWithNoCategoryPageBuilt() {
        FormFixture f;
        showWindow(f);
        QCOMPARE(builtPages(f), QStringList());
        auto* pages = f.form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        QCOMPARE(pages->count(), 6);
        for (const Category* category : qm::stats::allCategories())
            QVERIFY(tabOf(f, *category));
    }

    // Whatever asks for a page first builds it, and no other.
    void eachWayOfAskingBuildsThatPageAlone_data() {
        QTest::addColumn<int>("asker");
        QTest::newRow("brought to the front") << int(Asker::Shown);
        QTest::newRow("the chooser's handler") << int(Asker::ChooserHandler);
        QTest::newRow("the SAVE panel's handlers") << int(Asker::SavePanelHandler);
        QTest::newRow("the page menu") << int(Asker::PageMenu);
        QTest::newRow("a screen reader") << int(Asker::ScreenReader);
        QTest::newRow("a lookup by name") << int(Asker::Lookup);
    }
    void eachWayOfAskingBuildsThatPageAlone() {
        QFETCH(int, asker);
        FormFixture f;
        showWindow(f);
        QWidget* tab = tabOf(f, qm::stats::kVehicles);
        QVERIFY(tab);
        switch (Asker(asker)) {
        case Asker::Shown:
            f.form->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->setCurrentWidget(tab);
            break;
        case Asker::ChooserHandler:
            f.form->ComboBox13Change();
            break;
        case Asker::SavePanelHandler:
            f.form->Panel3MouseDown();
            QVERIFY(f.form->findChild<SavePanel*>(QStringLiteral("Panel3"))->isLowered());
            f.form->Panel3MouseUp();
            break;
        case Asker::PageMenu:
            QVERIFY(f.form->actions().pageMenu(qm::stats::kVehicles));
            break;
        case Asker::ScreenReader:
            QVERIFY(QAccessible::queryAccessibleInterface(tab)->childCount() > 0);
            break;
        case Asker::Lookup:
            QVERIFY(f.control<NumericControl>(QStringLiteral("SpinEdit11")));
            break;
        }
        QCOMPARE(builtPages(f), QStringList({"Vehicles"}));
        QCOMPARE(tab->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
                 qsizetype(layoutOf(qm::stats::kVehicles).size()));
    }

    // A write of the Grenadier's Cost, while only the Vehicles page is built: the Infantry
    // page is not built for it, and shows the file's value once it is.
    void aChangeBuildsNoPage_data() {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("changed");
        QTest::newRow("import") << "import" << true;
        QTest::newRow("Default All after an import") << "default all" << false;
        QTest::newRow("undo of an import") << "undo" << false;
        QTest::newRow("SAVE of another page") << "save" << false;
    }
    void aChangeBuildsNoPage() {
        QFETCH(QString, writer);
        QFETCH(bool, changed);
        FormFixture f;
        f.open();
        makeHistory(f.dir);
        const int stored = f.dir.wordAt(kGrenadierCost);
        f.control<UnitChooser>(QStringLiteral("ComboBox13"))->setCurrentIndex(0);
        f.messages.clear();
        if (writer != "save") {
            const QString path = f.dir.path() + "/mod.ini";
            writeFile(path, "[Infantry: Grenadier]\nCost = 1234\n");
            f.messages.answers = {true};
            f.form->statsFiles().importStatsFile(path);
            QCOMPARE(f.dir.wordAt(kGrenadierCost), 1234);
        }
        if (writer == "default all") {
            f.messages.answers = {true};
            f.form->Button3Click();
        } else if (writer == "undo") {
            QCOMPARE(f.form->document().undo(), GameDocument::WriteResult::Written);
        } else if (writer == "save") {
            f.control<NumericControl>(QStringLiteral("SpinEdit11"))->setValue(4321);
            f.form->Panel3Click();
        }
        QCOMPARE(f.dir.wordAt(kGrenadierCost), changed ? 1234 : stored);
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
        QCOMPARE(builtPages(f), QStringList({"Vehicles"}));

        chooseGrenadier(f);
        QCOMPARE(grenadierCost(f)->text(), QString::number(changed ? 1234 : stored));
    }
};

QM_REGISTER_TEST(PageBuildingTest);
#include "page_building_test.moc"
