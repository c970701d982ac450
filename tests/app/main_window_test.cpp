// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include "app/pages/control_spec.h"
#include "app/shell/qt_text.h"
#include "gamefile/platform.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "test_registry.h"

using namespace shell;

namespace {

// Notes, for every dialog, whether the window was already on screen when it came up.
class ExposureProbe final : public Messages {
public:
    // Like the other overrides, this calls note() before passing the dialog on, so entry n of
    // onScreen belongs to entry n of the recorded dialogs.
    void showMessage(const QString& text) override {
        note();
        recorded.showMessage(text);
    }
    void showErrorDialog(const QString& text) override {
        note();
        recorded.showErrorDialog(text);
    }
    bool askConfirmation(const QString& text) override {
        note();
        return recorded.askConfirmation(text);
    }
    void showErrorBox(const QString& text) override {
        note();
        recorded.showErrorBox(text);
    }

    // Not owned. The form takes the probe in its constructor, so the pointer can only be set
    // afterwards; while it is null, note() records false.
    QWidget* window = nullptr;
    RecordingMessages recorded;
    QList<bool> onScreen;

private:
    void note() {
        // windowHandle() is null until the native window exists, hence the chain of checks.
        // isExposed() is asked rather than isVisible(), since a widget already counts as visible
        // while its show event is being handled, before anything is on screen.
        onScreen << (window && window->windowHandle() && window->windowHandle()->isExposed());
    }
};

QPushButton* button(const FormFixture& f, const QString& name) {
    return f.control<QPushButton>(name);
}

// The keyboard tests need an active window, not just an exposed one: QApplication::focusWidget()
// is null while no window of the program is active. Showing the form also opens the game, so its
// message is in the transcript when this returns.
void showAndActivate(FormFixture& f) {
    f.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
}

} // namespace

// Qt Test runs each private slot as a test, once for every row its _data slot adds. Tests build
// their form and game directory in their own bodies, so no form state passes from one row to the
// next.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after every row, failed ones included, so a fault set in one cannot carry
    // over into the next.
    void cleanup() { qm::os::clearFaults(); }

    void windowAsLaidOut() {
        FormFixture f;
        TForm1& form = *f.form;
        QCOMPARE(form.objectName(), QString("Form1"));
        QCOMPARE(form.windowTitle(), QString("Quartermaster"));
        // The client area as laid out, the menu bar above it outside it, and the window
        // fixed at the size of both.
        QWidget& client = form.clientArea();
        QCOMPARE(client.size(), QSize(408, 415));
        const QRect bar = form.menuBar()->geometry();
        QVERIFY(bar.height() > 0);
        // QRect::bottom() is the last row inside the rectangle, so the client starts one below it.
        // A menu bar at y 0 that is 22 high has its bottom at 21; the client then starts at 22 and
        // the form is 415 + 22 = 437 high.
        QCOMPARE(client.geometry(), QRect(0, bar.bottom() + 1, 408, 415));
        QCOMPARE(form.size(), QSize(408, 415 + bar.height()));
        QCOMPARE(form.minimumSize(), form.size());
        QCOMPARE(form.maximumSize(), form.size());
        QCOMPARE(form.pos(), QPoint(188, 102));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::Window));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        // family() gives the name asked for, not the font the system matched, so this holds even
        // where that font is not installed.
        QCOMPARE(form.font().family(), QString("MS Sans Serif"));
        // pixelSize() is -1 for a font sized in points, so this also checks that the size was set
        // in pixels.
        QCOMPARE(form.font().pixelSize(), 11);

        auto* pages = f.control<QTabWidget>("PageControl1");
        QCOMPARE(pages->parentWidget(), &f.form->clientArea());
        QCOMPARE(pages->geometry(), QRect(8, 8, 393, 369));
        QCOMPARE(pages->count(), 6);
        QCOMPARE(pages->currentWidget()->objectName(), QString("TabSheet6"));
        // The button stays disabled until a game is open; the tests that show the form check that
        // it is enabled then.
        QVERIFY(!button(f, "Button3")->isEnabled());
        QVERIFY(button(f, "Button4")->isEnabled());
        QVERIFY(button(f, "Button5")->isEnabled());
        // Nothing is opened until the window is shown.
        QVERIFY(!form.document().isOpen());
        QCOMPARE(transcript(f.messages), QStringList());
    }

    void tabs_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("page");
        QTest::newRow("first") << 0 << "Naval Units"
                               << "TabSheet1";
        QTest::newRow("second") << 1 << "Air Units"
                                << "TabSheet2";
        QTest::newRow("third") << 2 << "Vehicles"
                               << "TabSheet3";
        QTest::newRow("fourth") << 3 << "Infantry"
                                << "TabSheet4";
        QTest::newRow("fifth") << 4 << "Buildings"
                               << "TabSheet5";
        QTest::newRow("sixth") << 5 << "About Quartermaster"
                               << "TabSheet6";
    }
    void tabs() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, page);
        FormFixture f;
        auto* pages = f.control<QTabWidget>("PageControl1");
        QCOMPARE(pages->tabText(index), caption);
        QCOMPARE(pages->widget(index)->objectName(), page);
        // As a screen reader names the tab, before any page was shown.
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(pages->tabBar());
        // The form is never shown here, so the name must be there without any page having been
        // visited. The tab bar's accessible children are indexed like its tabs.
        QCOMPARE(bar->child(index)->text(QAccessible::Name), caption);
        QCOMPARE(bar->child(index)->role(), QAccessible::PageTab);
    }

    void buttons_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("geometry");
        // text() returns the caption with its ampersand, which marks the Alt key: "E&xit" answers
        // Alt+X. keysPressButtons depends on these letters.
        QTest::newRow("exit") << "Button4"
                              << "E&xit" << QRect(360, 384, 41, 25);
        QTest::newRow("open") << "Button5"
                              << "&Open" << QRect(8, 384, 41, 25);
        QTest::newRow("default all") << "Button3"
                                     << "&Default All" << QRect(56, 384, 75, 25);
    }
    void buttons() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, geometry);
        FormFixture f;
        QPushButton* b = button(f, name);
        QCOMPARE(b->parentWidget(), &f.form->clientArea());
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->geometry(), geometry);
        // A default or auto-default button could take Return pressed elsewhere in the window. The
        // "Enter on the tab control" row of keysPressButtons checks the effect.
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
    }

    void tabOrder() {
        FormFixture f;
        // The window's own controls in the order Tab visits them; the pages' controls
        // lie between the tab control and the first button.
        QStringList order;
        QWidget* start = f.control<QTabWidget>("PageControl1");
        QWidget* w = start;
        // The focus chain is a ring, so the walk ends back at its start. The test comes after the
        // body because the start itself has to be listed; with a plain while loop nothing would
        // be. Ten names also end the walk.
        do {
            // Only direct children of the client area count. This leaves out the pages' controls
            // and inner widgets such as the tab bar, whose parent is the tab control.
            if (w->parentWidget() == &f.form->clientArea())
                order << w->objectName();
            w = w->nextInFocusChain();
        } while (w != start && order.size() < 10);
        QCOMPARE(order, QStringList({"PageControl1", "Button4", "Button5", "Button3"}));

        showAndActivate(f);
        // Tab skips disabled controls, so Button3 has to be enabled before the last step below can
        // reach it.
        QVERIFY(button(f, "Button3")->isEnabled());
        button(f, "Button4")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(f, "Button5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), button(f, "Button3"));
    }

    // Tab and Shift+Tab from the tab bar, on each category page whether it was first shown
    // or first asked for: the page's controls in their tab order, then the buttons, then
    // the tab bar again.
    void keyboardRoundOnEachPage_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("askedForFirst");
        QTest::addColumn<QStringList>("round");
        for (const qm::stats::Category* category : qm::stats::allCategories()) {
            // The list begins and ends with the tab control, a closed round, so its reverse is a
            // valid expectation for Shift+Tab. Panels and labels are left out below because Tab
            // does not stop at them.
            QStringList round{"PageControl1"};
            for (const ControlSpec& spec : layoutOf(*category))
                if (spec.kind != ControlKind::SavePanel && spec.kind != ControlKind::Label &&
                    spec.kind != ControlKind::WrappedLabel)
                    round << toQString(spec.name);
            round << "Button4"
                  << "Button5"
                  << "Button3"
                  << "PageControl1";
            for (const bool askedForFirst : {false, true})
                QTest::addRow("%s, %s", category->caption.data(),
                              askedForFirst ? "asked for first" : "shown first")
                    << toQString(category->page) << askedForFirst << round;
        }
    }
    void keyboardRoundOnEachPage() {
        QFETCH(QString, page);
        QFETCH(bool, askedForFirst);
        QFETCH(QStringList, round);
        FormFixture f;
        // round[0] is the tab control, so round[1] is the page's first control. The result is
        // dropped: what matters is that the control was asked for before the form is shown.
        if (askedForFirst)
            f.control<QWidget>(round[1]);
        showAndActivate(f);
        auto* pages = f.control<QTabWidget>("PageControl1");
        // The page is looked up through the tab control, not through f.control, so that in the
        // "shown first" rows nothing on it has been asked for before it comes to the front.
        QWidget* tab = nullptr;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->objectName() == page)
                tab = pages->widget(i);
        QVERIFY(tab);
        pages->setCurrentWidget(tab);
        // The control or button that has the focus, by its name on the page or the window.
        const auto focused = [&] {
            QWidget* w = QApplication::focusWidget();
            // The focus may sit in an inner widget, so climb to a direct child of the page or the
            // client area. For instance, focus given to the tab control lands on its tab bar,
            // whose parent is PageControl1, and that is the name returned.
            while (w && w->parentWidget() != tab && w->parentWidget() != &f.form->clientArea())
                w = w->parentWidget();
            return w ? w->objectName() : QString("(none)");
        };
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            pages->setFocus();
            QStringList visited{focused()};
            // The starting point is already in the list, so a round of n names takes n - 1 key
            // presses. The fixed count means that focus stuck on one control fails the comparison
            // instead of looping forever.
            while (visited.size() < round.size()) {
                QTest::keyClick(QApplication::focusWidget(), key);
                visited << focused();
            }
            QStringList expected = round;
            // With page controls a and b, Tab gives PageControl1, a, b, Button4, Button5, Button3,
            // PageControl1, and Shift+Tab must give PageControl1, Button3, Button5, Button4, b, a,
            // PageControl1.
            if (key == Qt::Key_Backtab)
                std::reverse(expected.begin(), expected.end());
            QCOMPARE(visited, expected);
        }
    }

    // The focus in one page's control goes to the first control of the page brought to the
    // front in its place, shown for the first time.
    void focusMovesOntoThePageBroughtToFront_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const auto categories = qm::stats::allCategories();
        for (std::size_t i = 0; i < categories.size(); ++i) {
            // Each category is entered from the one after it, and the last from the first: with
            // five categories, i = 3 comes from 4 and i = 4 from 0. Every page is thus the target
            // once.
            const std::size_t from = (i + 1) % categories.size();
            QTest::addRow("%s to %s", categories[from]->caption.data(),
                          categories[i]->caption.data())
                << int(from) << int(i);
        }
    }
    void focusMovesOntoThePageBroughtToFront() {
        QFETCH(int, from);
        QFETCH(int, to);
        const qm::stats::Category& left = *qm::stats::allCategories()[std::size_t(from)];
        const qm::stats::Category& shown = *qm::stats::allCategories()[std::size_t(to)];
        FormFixture f;
        showAndActivate(f);
        auto* pages = f.control<QTabWidget>("PageControl1");
        pages->setCurrentWidget(f.control<QWidget>(toQString(left.page)));
        // Changing the page hides the control that has the focus, so the focus has to go somewhere
        // else.
        f.control<QWidget>(toQString(left.chooser))->setFocus();
        // Only the page being left may be fetched with f.control. The target is found by name
        // among the tabs, so that setCurrentWidget is what first brings it up.
        QWidget* page = nullptr;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->objectName() == toQString(shown.page))
                page = pages->widget(i);
        QVERIFY(page);
        pages->setCurrentWidget(page);
        QWidget* focus = QApplication::focusWidget();
        // Ends at the direct child of the page that holds the focus, or at null when the focus is
        // outside the page, for example still on the tab bar.
        while (focus && focus->parentWidget() != page)
            focus = focus->parentWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), toQString(shown.chooser));
    }

    void keysPressButtons_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("pressed"); // empty: none
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("stillVisible");
        QTest::newRow("Alt+X") << int(Qt::Key_X) << int(Qt::AltModifier) << "Button4"
                               << QStringList() << false;
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << "Button5"
                               << QStringList({said(Kind::Message, kOpened)}) << true;
        // Two dialogs are expected in this order: the question, then the message that follows from
        // the answer the recorder gives when the test has set none.
        QTest::newRow("Alt+D") << int(Qt::Key_D) << int(Qt::AltModifier) << "Button3"
                               << QStringList({said(Kind::Confirmation, kQuestion),
                                               said(Kind::Message, kNotDefaulted)})
                               << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "" << QStringList()
                             << true;
        QTest::newRow("Enter on the tab control")
            << int(Qt::Key_Return) << int(Qt::NoModifier) << "" << QStringList() << true;
    }
    void keysPressButtons() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pressed);
        QFETCH(QStringList, shown);
        QFETCH(bool, stillVisible);
        FormFixture f;
        showAndActivate(f);
        QVERIFY(button(f, "Button3")->isEnabled());
        // With the focus here no button has it, so Return cannot press one merely by reaching the
        // focused control.
        f.control<QTabWidget>("PageControl1")->setFocus();
        // Drops the message from opening at start-up, leaving only what the key brings about.
        f.messages.clear();

        // The map only points at the spies, which cannot be copied; they are locals that stay
        // alive for as long as it is used.
        QMap<QString, QSignalSpy*> spies;
        QSignalSpy exit(button(f, "Button4"), &QPushButton::clicked);
        QSignalSpy open(button(f, "Button5"), &QPushButton::clicked);
        QSignalSpy defaultAll(button(f, "Button3"), &QPushButton::clicked);
        spies["Button4"] = &exit;
        spies["Button5"] = &open;
        spies["Button3"] = &defaultAll;

        QTest::keyClick(f.form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (!pressed.isEmpty())
            QTRY_COMPARE(spies[pressed]->count(), 1);
        QTest::qWait(150); // a button pressed by its key clicks after a short delay
        // Every button is checked, not just the expected one: 1 click for the named button and 0
        // for the others. In rows with an empty name no key matches, so all three must be 0.
        for (auto it = spies.cbegin(); it != spies.cend(); ++it)
            QCOMPARE(it.value()->count(), it.key() == pressed ? 1 : 0);
        QCOMPARE(transcript(f.messages), shown);
        QCOMPARE(f.form->isVisible(), stillVisible);
    }

    void startUpOpensBeforeTheWindowAppears() {
        // The form refers to the document and the probe, so both are declared before it and
        // outlive it when the locals are destroyed in reverse order.
        GameDir dir;
        ExposureProbe probe;
        const auto document = gameDocument(probe);
        TForm1 form(*document, probe);
        // Must come before show(), which brings up the dialog. With a null window note() would
        // record false whatever was on screen, and the check of onScreen would prove nothing.
        probe.window = &form;
        form.show();
        // Compared straight after show(), with no event loop run in between, so the opening has to
        // happen inside that call and not in a posted event.
        QCOMPARE(transcript(probe.recorded), QStringList({said(Kind::Message, kOpened)}));
        QCOMPARE(probe.onScreen, QList<bool>({false}));
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.document().isOpen());
        QVERIFY(!form.endRequested());
        QVERIFY(form.findChild<QPushButton*>("Button3")->isEnabled());
        QCOMPARE(form.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(),
                 QString("TabSheet6"));
    }

    void showingAgainDoesNotReopen_data() {
        QTest::addColumn<bool>("minimise");
        QTest::newRow("hidden and shown") << false;
        QTest::newRow("minimised and restored") << true;
    }
    void showingAgainDoesNotReopen() {
        QFETCH(bool, minimise);
        FormFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, kOpened)}));
        // A backup removed now would be made again by a second open procedure.
        QVERIFY(QFile::remove(f.dir.backupPath()));
        if (minimise) {
            f.form->showMinimized();
            // Lets the event loop handle the change of window state before it is undone; the same
            // goes for the wait after hide().
            QTest::qWait(20);
            f.form->showNormal();
        } else {
            f.form->hide();
            QTest::qWait(20);
            f.form->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        // Still a single message, and below still no backup: neither visible nor silent traces of
        // a second opening.
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, kOpened)}));
        QVERIFY(!QFile::exists(f.dir.backupPath()));
    }

    void startUpWithoutGameFile_data() {
        QTest::addColumn<bool>("folderNamedLikeGame");
        QTest::addColumn<bool>("backupPresent");
        QTest::newRow("empty directory") << false << false;
        QTest::newRow("folder named vantor95.exe") << true << false;
        QTest::newRow("only the backup") << false << true;
    }
    void startUpWithoutGameFile() {
        QFETCH(bool, folderNamedLikeGame);
        QFETCH(bool, backupPresent);
        // false gives a directory without a game file; the rows then add a folder with the game's
        // name, which must not be taken for the game, or a lone backup, which must not be used in
        // its place.
        FormFixture f(false);
        if (folderNamedLikeGame)
            QVERIFY(QDir(f.dir.path()).mkdir("vantor95.exe"));
        if (backupPresent)
            writeFile(f.dir.backupPath(), "backup");
        // Taken after the row's own setup, so the comparison at the end shows that the failed
        // start neither added nor removed an entry.
        const QStringList entriesBefore = directoryEntries(f);

        f.form->show();
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::ErrorDialog, kMissingGame)}));
        QVERIFY(f.form->endRequested());
        // Gives a window that was about to appear the time to do so; without the wait the next
        // check could pass too early.
        QTest::qWait(50);
        // A form that never came up may have no native window at all, which counts as not shown.
        QVERIFY(!f.form->windowHandle() || !f.form->windowHandle()->isExposed());
        QVERIFY(!f.form->document().isOpen());
        QVERIFY(!button(f, "Button3")->isEnabled());
        QCOMPARE(directoryEntries(f), entriesBefore);
    }

    void closingReleasesTheGameAndWritesNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click on E&xit") << "click";
        QTest::newRow("Button4Click") << "handler";
        QTest::newRow("close()") << "close";
        QTest::newRow("title bar close") << "window";
    }
    void closingReleasesTheGameAndWritesNothing() {
        QFETCH(QString, how);
        FormFixture f;
        showAndActivate(f);
        chooseGrenadier(f);
        // Read after the unit is chosen and before the edit, so any later difference comes from
        // the edit or from closing.
        const QByteArray before = f.dir.gameBytes();
        grenadierCost(f)->setValue(999); // edited, never saved
        f.messages.clear();

        // Four ways to the same end: a real click, the button's handler called directly, the
        // widget's close(), and a close of the native window, which stands in for the title bar.
        if (how == "click")
            QTest::mouseClick(button(f, "Button4"), Qt::LeftButton);
        else if (how == "handler")
            f.form->Button4Click();
        else if (how == "close")
            f.form->close();
        else
            f.form->windowHandle()->close();

        // Polls, so a way of closing that needs the event loop to finish is accepted too. The
        // checks below rely on the window being gone.
        QTRY_VERIFY(!f.form->isVisible());
        QVERIFY(!f.form->document().isOpen());
        // Closing with an unsaved edit asks nothing and reports nothing.
        QCOMPARE(transcript(f.messages), QStringList());
        QVERIFY(f.dir.gameBytes() == before);
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file; without it the meta-object code for the class would be missing at link time.
QM_REGISTER_TEST(MainWindowTest);
#include "main_window_test.moc"
