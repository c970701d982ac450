// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <set>

#include "app/main_window/editor_actions.h"
#include "app/manual_window/manual_window.h"
#include "app/shell/qt_text.h"
#include "app/units_table/units_table_window.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/unit_names.h"
#include "test_registry.h"

using namespace shell;
using Id = EditorActions::Id;

namespace {

constexpr int kMammothTank = 5;

// The window on the sample game, shown and with the keyboard, as a player has it; or, not
// shown, as it is before the open procedure.
struct ShownForm : FormFixture {
    explicit ShownForm(bool shown = true) {
        if (!shown)
            return;
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the window did not show");
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qFatal("the window did not become active");
        messages.clear();
    }
    QAction* action(Id id) const { return form->actions().action(id); }
    QTabWidget* pages() const { return control<QTabWidget>("PageControl1"); }
    QTabBar* tabBar() const { return pages()->tabBar(); }
    void showVehicles() const { pages()->setCurrentWidget(control<QWidget>("TabSheet3")); }
    UnitChooser* vehicleChooser() const { return control<UnitChooser>("ComboBox13"); }
    NumericControl* vehicleCost() const {
        const auto& field = qm::stats::kVehicles.fields[costField()];
        return control<NumericControl>(toQString(field.controls[0]));
    }
    static std::size_t costField() {
        return *qm::statsfile::fieldNamed(qm::stats::kVehicles, "Cost");
    }
    qint64 mammothTankCost() const { return qm::stats::kVehicles.row(kMammothTank)[costField()]; }
    // The Mammoth Tank's cost saved as `cost` from its page.
    void saveMammothTankCost(int cost) {
        showVehicles();
        chooseUnit(vehicleChooser(), kMammothTank);
        vehicleCost()->setValue(cost);
        form->Panel3Click();
        QCOMPARE(dir.wordAt(mammothTankCost()), cost);
    }
    // What the player finds in the menus once they open them.
    void openEveryMenu() const {
        for (QAction* menu : form->menuBar()->actions())
            emit menu->menu()->aboutToShow();
    }
};

QString plain(QString text) {
    return text.remove(u'&');
}

// The actions enabled now, by their text without its letter, Undo and Redo by their
// first word.
QStringList enabledActions(const ShownForm& f) {
    QStringList enabled;
    for (QAction* action : f.form->actions().all())
        if (action->isEnabled())
            enabled << plain(action->text()).section(u' ', 0, 0).remove(QStringLiteral("..."));
    return enabled;
}

// A letter of a caption ("E&xit") as Alt and the letter: none for a caption without one.
QKeySequence letterOf(const QString& text) {
    return QKeySequence::mnemonic(text);
}

} // namespace

class MenuBarTest : public QObject {
    Q_OBJECT
private slots:
    // Every action is in the menu bar once, and each entry of a page's menu is one of them:
    // the same object, so its text, keys and state cannot differ from the menu bar's.
    void menuBarAndPageMenuShareTheActions() {
        ShownForm f;
        QList<QAction*> inBar;
        for (QAction* menu : f.form->menuBar()->actions())
            for (QAction* entry : menu->menu()->actions())
                if (!entry->isSeparator())
                    inBar << entry;
        const QList<QAction*> all = f.form->actions().all();
        QCOMPARE(QSet<QAction*>(inBar.begin(), inBar.end()).size(), inBar.size());
        QCOMPARE(QSet<QAction*>(inBar.begin(), inBar.end()),
                 QSet<QAction*>(all.begin(), all.end()));
        for (const qm::stats::Category* category : qm::stats::allCategories()) {
            const auto menu = f.form->actions().pageMenu(*category);
            int entries = 0;
            for (QAction* entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                ++entries;
                QVERIFY2(inBar.contains(entry), qPrintable(entry->text()));
            }
            QVERIFY(entries > 0);
        }
        QStringList titles;
        for (QAction* menu : f.form->menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Help"}));
    }

    // What the player can do in each state: the rest is greyed.
    void enabledOnlyWhereTheyCanAct_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("enabled");
        const QStringList always{"Open", "Exit", "Manual", "About"};
        const QStringList open =
            always + QStringList{"Import", "Export", "Export", "Restore", "History"};
        const QStringList unit = open + QStringList{"Save", "Copy", "Paste", "Reset", "All"};
        QTest::newRow("no game open") << "not open" << always;
        QTest::newRow("open, About in view") << "open" << open;
        QTest::newRow("a page without a unit") << "page" << open + QStringList{"All"};
        QTest::newRow("a unit chosen") << "unit" << unit;
        QTest::newRow("no backup") << "no backup"
                                   << (always + QStringList{"Import", "Export", "History", "Save",
                                                            "Copy", "Paste", "All"});
        QTest::newRow("after a write") << "written" << unit + QStringList{"Undo"};
        QTest::newRow("after its undo") << "undone" << unit + QStringList{"Redo"};
        QTest::newRow("after its redo") << "redone" << unit + QStringList{"Undo"};
    }
    void enabledOnlyWhereTheyCanAct() {
        QFETCH(QString, state);
        QFETCH(QStringList, enabled);
        ShownForm f(state != "not open"); // opened as the window showed
        if (state != "not open" && state != "open") {
            f.showVehicles();
            if (state != "page")
                chooseUnit(f.vehicleChooser(), kMammothTank);
        }
        if (state == "no backup") {
            QVERIFY(QFile::remove(f.dir.backupPath()));
            chooseUnit(f.vehicleChooser(), kMammothTank);
        }
        if (state == "written" || state == "undone" || state == "redone")
            f.saveMammothTankCost(1234);
        if (state == "undone" || state == "redone")
            f.action(Id::Undo)->trigger();
        if (state == "redone")
            f.action(Id::Redo)->trigger();
        f.openEveryMenu();
        QStringList shown = enabledActions(f);
        shown.sort();
        enabled.sort();
        QCOMPARE(shown, enabled);
    }

    // Undo and Redo say which write they take back, as the history names it.
    void undoAndRedoNameTheirWrite() {
        ShownForm f;
        f.openEveryMenu();
        QCOMPARE(f.action(Id::Undo)->text(), QString("&Undo"));
        QCOMPARE(f.action(Id::Redo)->text(), QString("&Redo"));
        f.saveMammothTankCost(1234);
        QCOMPARE(f.action(Id::Undo)->text(), QString("&Undo SAVE of \"Vehicles: Mammoth Tank\""));
        f.action(Id::Undo)->trigger();
        QCOMPARE(f.action(Id::Undo)->text(), QString("&Undo"));
        QCOMPARE(f.action(Id::Redo)->text(), QString("&Redo SAVE of \"Vehicles: Mammoth Tank\""));
        // A field changed since: Undo still names the write, and its refusal says why.
        f.action(Id::Redo)->trigger();
        f.dir.setBytesAt(f.mammothTankCost(), {7, 0});
        f.openEveryMenu();
        QCOMPARE(f.action(Id::Undo)->text(), QString("&Undo SAVE of \"Vehicles: Mammoth Tank\""));
        f.messages.clear();
        f.action(Id::Undo)->trigger();
        const QStringList refused = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused[0].contains("Vehicles: Mammoth Tank: Cost is 7 now, not 1234"),
                 qPrintable(refused[0]));
        QCOMPARE(f.dir.wordAt(f.mammothTankCost()), 7);
    }

    // Ctrl+Z with the focus on the tab bar undoes the SAVE through the history, and the
    // page shows the value back; Ctrl+Shift+Z (and Ctrl+Y on Windows) writes it again.
    void keysUndoAndRedoTheLastWrite_data() {
        QTest::addColumn<QKeySequence>("redo");
        QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
#ifdef Q_OS_WIN
        QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
#endif
    }
    void keysUndoAndRedoTheLastWrite() {
        QFETCH(QKeySequence, redo);
        ShownForm f;
        f.showVehicles();
        chooseUnit(f.vehicleChooser(), kMammothTank);
        const int before = f.dir.wordAt(f.mammothTankCost());
        f.saveMammothTankCost(1234);
        f.tabBar()->setFocus();
        QTest::keySequence(f.tabBar(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(f.dir.wordAt(f.mammothTankCost()), before);
        QCOMPARE(f.vehicleCost()->text(), QString::number(before));
        QTest::keySequence(f.tabBar(), redo);
        QCOMPARE(f.dir.wordAt(f.mammothTankCost()), 1234);
        QCOMPARE(f.vehicleCost()->text(), QString("1234"));
    }

    // In a number field the keys are the field's own: they undo the typing, not the SAVE.
    void numberFieldKeepsCtrlZForItsTyping() {
        ShownForm f;
        f.saveMammothTankCost(1234);
        QLineEdit* typing = f.vehicleCost()->findChild<QLineEdit*>();
        f.vehicleCost()->setFocus();
        typing->end(false);
        QTest::keyClicks(typing, "9");
        QCOMPARE(typing->text(), QString("12349"));
        QTest::keySequence(typing, QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(typing->text(), QString("1234"));
        QCOMPARE(f.dir.wordAt(f.mammothTankCost()), 1234);
        QCOMPARE(f.action(Id::Undo)->text(), QString("&Undo SAVE of \"Vehicles: Mammoth Tank\""));
    }

    // Alt alone enters the menu bar, a letter opens its menu, Enter picks the first entry:
    // here the table of the page in view. F10 opens the first menu. In Windows' style and in
    // Fusion, Linux's, which leaves Alt alone out.
    void keyboardReachesTheMenuBar_data() {
        QTest::addColumn<QString>("style");
        for (const QString& key : QStyleFactory::keys())
            QTest::newRow(qPrintable(key)) << key;
    }
    void keyboardReachesTheMenuBar() {
        QFETCH(QString, style);
        const QString before = QApplication::style()->name();
        QApplication::setStyle(style);
        const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
        ShownForm f;
        f.showVehicles();
        f.tabBar()->setFocus();
        QMenuBar* bar = f.form->menuBar();
        QTest::keyPress(f.tabBar(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(f.tabBar(), Qt::Key_Alt, Qt::NoModifier);
        QCOMPARE(bar->activeAction(), bar->actions().constFirst());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V);
        auto* view = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(view);
        QCOMPARE(view->objectName(), QString("ViewMenu"));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(f.form->unitsTable(qm::stats::kVehicles));
        QVERIFY(f.form->unitsTable(qm::stats::kVehicles)->isVisible());

        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTest::keyClick(f.tabBar(), Qt::Key_F10);
        auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(file);
        QCOMPARE(file->objectName(), QString("FileMenu"));
        file->close();
    }

    // F1 anywhere in the window, a number field's typing included, opens the manual beside
    // it; Help > Manual brings the same window forward.
    void f1OpensTheManual() {
        ShownForm f;
        f.showVehicles();
        chooseUnit(f.vehicleChooser(), kMammothTank);
        QLineEdit* typing = f.vehicleCost()->findChild<QLineEdit*>();
        f.vehicleCost()->setFocus();
        QTest::keyClick(typing, Qt::Key_F1);
        const auto manuals = f.form->findChildren<ManualWindow*>();
        QCOMPARE(manuals.size(), 1);
        QTRY_VERIFY(manuals.front()->isVisible());
        QVERIFY(manuals.front()->isWindow());
        f.action(Id::Manual)->trigger();
        QCOMPARE(f.form->findChildren<ManualWindow*>(), manuals);
    }

    // The menus' letters: Alt with a menu's letter takes no key of the window or of any
    // page, and within a menu no two entries share a letter. The window's and the pages'
    // keys are read from their controls, every page built.
    void accessLettersClashWithNothing() {
        ShownForm f;
        std::set<QKeySequence> windowKeys;
        for (const qm::stats::Category* category : qm::stats::allCategories())
            f.form->page(*category);
        for (QWidget* widget : f.form->clientArea().findChildren<QWidget*>()) {
            QString text;
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget))
                text = label->text();
            if (const QKeySequence key = letterOf(text); !key.isEmpty())
                windowKeys.insert(key);
        }
        for (int i = 0; i < f.pages()->count(); ++i)
            if (const QKeySequence key = letterOf(f.pages()->tabText(i)); !key.isEmpty())
                windowKeys.insert(key);
        for (const char* key : {"Alt+X", "Alt+O", "Alt+D"})
            QVERIFY2(windowKeys.count(QKeySequence(QString::fromLatin1(key))), key);

        std::set<QKeySequence> barKeys;
        QList<QMenu*> menus;
        for (QAction* title : f.form->menuBar()->actions()) {
            const QKeySequence key = letterOf(title->text());
            QVERIFY2(!key.isEmpty(), qPrintable(title->text()));
            QVERIFY2(!windowKeys.count(key), qPrintable(title->text()));
            QVERIFY2(barKeys.insert(key).second, qPrintable(title->text()));
            menus << title->menu();
        }
        const auto pageMenu = f.form->actions().pageMenu(qm::stats::kVehicles);
        menus << pageMenu.get();
        for (QMenu* menu : menus) {
            std::set<QKeySequence> keys;
            for (QAction* entry : menu->actions()) {
                if (entry->isSeparator())
                    continue;
                const QKeySequence key = letterOf(entry->text());
                QVERIFY2(!key.isEmpty(), qPrintable(entry->text()));
                QVERIFY2(keys.insert(key).second, qPrintable(entry->text()));
            }
        }
    }
};

QM_REGISTER_TEST(MenuBarTest);
#include "menu_bar_test.moc"
