// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "app/widgets/code_list.h"
#include "app/widgets/numeric_control.h"
#include "app/widgets/save_panel.h"
#include "app/widgets/unit_chooser.h"
#include "form_fixture.h"
#include "test_registry.h"

namespace {

// Drives the form's input widgets (numeric control, code list, unit chooser and SAVE panel) and
// checks the text, selection, signals and bevel that result. Simple cases call a widget's own
// methods on a bare instance. Cases that depend on focus, keys or the mouse first put the widget
// in a `Host` window and send it synthetic events. A third group builds the whole form through
// `FormFixture`, to see the same widgets working with the form's handlers, its messages and the
// game file. Most inputs come from data tables, and the rows at the edges of a range carry the
// rules that the widgets must keep.
const QStringList kArmour = {"Level 1", "Level 2", "Level 3", "Level 4", "Level 5"};

// A shown, active window holding a control and a second focusable widget to move the
// focus to.
struct Host {
    Host() {
        window.resize(300, 100);
        elsewhere = new QLineEdit(&window);
        elsewhere->setGeometry(150, 10, 100, 22);
    }
    // Returns the caller's own type, so that the result needs no cast. Setting the parent makes
    // the window the owner, so the `new` at each call needs no delete. Call it before the window
    // is shown: a child given to a visible window stays hidden until it is shown itself.
    template <class Control> Control* add(Control* control) {
        control->setParent(&window);
        control->setGeometry(10, 10, 121, 22);
        return control;
    }
    // The order matters: a window must be exposed before it can become active, and only a widget
    // in the active window gets the keyboard focus. Failure is returned, not asserted, so callers
    // wrap the call in QVERIFY.
    bool showAndFocus(QWidget* control) {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        control->setFocus();
        // A control built around an inner editor may pass its focus on through a focus proxy, so
        // either of the two holding it counts.
        return QApplication::focusWidget() == control ||
               QApplication::focusWidget() == control->focusProxy();
    }

    QWidget window;
    // Owned by `window` as its child. Moving the focus here is what makes the tested control lose
    // it.
    QLineEdit* elsewhere = nullptr;
};

// Gives the first line edit found below the control, or null where there is none; the callers use
// the result unchecked.
QLineEdit* editOf(QWidget* control) {
    return control->findChild<QLineEdit*>();
}

// The text as a paste or a program would put it there, unfiltered.
void putText(NumericControl* control, const QString& text) {
    editOf(control)->setText(text);
}

} // namespace

// For a slot with a partner named `..._data`, Qt Test runs the partner first and then the slot
// once for each row. The widgets are built anew inside the slot, so no state passes from one row
// to the next.
class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    // Numeric control ----------------------------------------------------------------

    void numberStartsAtZero() {
        NumericControl control;
        QCOMPARE(control.text(), QString("0"));
        QCOMPARE(control.value(), std::optional<std::int32_t>(0));
        // A limit of 0 stands for no limit at all, not for a range holding only zero; the rows
        // "without a limit" below rely on it.
        QCOMPARE(control.limit(), 0);
    }

    // With a limit above 0 the value is forced into 0 to limit: under 127, 200 becomes 127, and
    // under 30000, -1 becomes 0. With limit 0 neither end is held, so -5 and 70000 come through
    // unchanged.
    void setValueClamps_data() {
        QTest::addColumn<int>("limit");
        // The type streamed into a row has to match its column exactly, hence the LL on every
        // value below.
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside") << 127 << 100LL << "100";
        QTest::newRow("at the limit") << 127 << 127LL << "127";
        QTest::newRow("above the limit") << 127 << 200LL << "127";
        QTest::newRow("negative with a limit") << 30000 << -1LL << "0";
        QTest::newRow("far negative with a limit") << 10 << -32768LL << "0";
        QTest::newRow("negative without a limit") << 0 << -5LL << "-5";
        QTest::newRow("large without a limit") << 0 << 70000LL << "70000";
    }
    void setValueClamps() {
        QFETCH(int, limit);
        QFETCH(qlonglong, value);
        QFETCH(QString, shown);
        NumericControl control;
        // The limit has to come first, because setting it later does not clamp a value already
        // there.
        control.setLimit(limit);
        control.setValue(value);
        QCOMPARE(control.text(), shown);
    }

    // A new limit alone changes neither text nor value: 500 stays under a limit of 10. Clamping
    // waits for the next `setValue`, step or loss of focus.
    void setLimitLeavesTheText() {
        NumericControl control;
        control.setValue(500);
        control.setLimit(10);
        QCOMPARE(control.limit(), 10);
        QCOMPARE(control.text(), QString("500"));
        QCOMPARE(control.value(), std::optional<std::int32_t>(500));
    }

    // Decimal and hexadecimal are read, the latter after "$" or "0x", with a sign or blanks around
    // the number allowed. Where `parses` is false the value column is only a filler and is not
    // compared.
    void valueParsesTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "300" << true << 300;
        QTest::newRow("dollar hex") << "$FF" << true << 255;
        QTest::newRow("0x hex") << "0xff" << true << 255;
        QTest::newRow("blanks around") << " 12 " << true << 12;
        QTest::newRow("negative") << "-5" << true << -5;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("trailing letter") << "12a" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        // The largest 32-bit signed value is 2147483647, so this is one too many: the result must
        // be empty, not wrapped round to a negative number.
        QTest::newRow("beyond 32 bits") << "2147483648" << false << 0;
    }
    void valueParsesTheText() {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(int, value);
        NumericControl control;
        putText(&control, text);
        QCOMPARE(control.text(), text);
        QCOMPARE(control.value().has_value(), parses);
        // An empty optional must not be dereferenced. The comparison above leaves the function
        // when it fails, so `parses` can stand in for `has_value()` here.
        if (parses)
            QCOMPARE(*control.value(), value);
    }

    // Losing the focus rewrites the text only when it is a number out of range. "$FF" is 255,
    // above 10, and becomes "10"; " 7" is in range and keeps even its blank; "12a" and the empty
    // text are no numbers and stay as they are.
    void focusOutClamps_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("above the limit") << 10 << "50"
                                         << "10";
        QTest::newRow("negative") << 99 << "-3"
                                  << "0";
        QTest::newRow("hex above the limit") << 10 << "$FF"
                                             << "10";
        QTest::newRow("inside stays as typed") << 10 << " 7"
                                               << " 7";
        QTest::newRow("no limit") << 0 << "70000"
                                  << "70000";
        QTest::newRow("not a number") << 10 << "12a"
                                      << "12a";
        QTest::newRow("empty") << 10 << ""
                               << "";
    }
    void focusOutClamps() {
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(QString, afterwards);
        Host host;
        auto* control = host.add(new NumericControl);
        control->setLimit(limit);
        QVERIFY(host.showAndFocus(control));
        putText(control, text);
        QCOMPARE(control->text(), text); // still as typed while the focus stays
        host.elsewhere->setFocus();
        // Confirms that the focus really moved; otherwise an unchanged text in the next check
        // could simply mean that no focus-out took place.
        QCOMPARE(QApplication::focusWidget(), host.elsewhere);
        QCOMPARE(control->text(), afterwards);
    }

    // Digits, signs, the decimal point and backspace get through; anything else leaves "12" alone
    // and is reported as refused. The filter looks at single keys, not at the result, so "12+" is
    // accepted though it is no number. "$" is refused as a key even though a pasted "$FF" is read
    // as a number.
    void typedKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("afterwards"); // the text "12" after the key
        QTest::addColumn<bool>("refused");
        // Taken from the default locale, so where the separator is a comma the row types "," and
        // expects "12,".
        const QString point = QLocale().decimalPoint();
        QTest::newRow("digit") << int(Qt::Key_5) << "5"
                               << "125" << false;
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+"
                              << "12+" << false;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-"
                               << "12-" << false;
        QTest::newRow("decimal point") << int(Qt::Key_Period) << point << "12" + point << false;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b"
                                   << "1" << false;
        QTest::newRow("letter") << int(Qt::Key_A) << "a"
                                << "12" << true;
        QTest::newRow("capital") << int(Qt::Key_X) << "X"
                                 << "12" << true;
        QTest::newRow("blank") << int(Qt::Key_Space) << " "
                               << "12" << true;
        QTest::newRow("star") << int(Qt::Key_Asterisk) << "*"
                              << "12" << true;
        QTest::newRow("dollar") << int(Qt::Key_Dollar) << "$"
                                << "12" << true;
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r"
                               << "12" << true;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r"
                                      << "12" << true;
    }
    void typedKeys() {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, afterwards);
        QFETCH(bool, refused);
        Host host;
        auto* control = host.add(new NumericControl);
        QVERIFY(host.showAndFocus(control));
        putText(control, "12");
        // Behind the last character, so that a digit is appended ("125") and backspace takes away
        // the 2.
        editOf(control)->setCursorPosition(2);
        QSignalSpy refusals(control, &NumericControl::keyRefused);
        // Lets the row choose the text that goes with the key code, which the decimal point row
        // needs for its locale's own character.
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key(key), typed, Qt::NoModifier);
        QCOMPARE(control->text(), afterwards);
        QCOMPARE(refusals.count(), refused ? 1 : 0);
    }

    // A step starts from the number that the text stands for and writes plain decimal: "$FF" goes
    // up to "256" and " 12" to "13". The limit holds here too: from "50" under a limit of 10 even
    // a step up ends at "10". At zero, a step down stays at "0" under a limit but gives "-1"
    // without one.
    void stepping_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("afterwards");
        QTest::newRow("up") << 127 << "5" << 1 << "6";
        QTest::newRow("down") << 127 << "5" << -1 << "4";
        QTest::newRow("up at the limit") << 127 << "127" << 1 << "127";
        QTest::newRow("up beyond the limit") << 10 << "50" << 1 << "10";
        QTest::newRow("down at zero") << 99 << "0" << -1 << "0";
        QTest::newRow("down at zero without a limit") << 0 << "0" << -1 << "-1";
        QTest::newRow("up without a limit") << 0 << "70000" << 1 << "70001";
        QTest::newRow("up from hex") << 300 << "$FF" << 1 << "256";
        QTest::newRow("up from blanks") << 30000 << " 12" << 1 << "13";
        // Text that is no number counts as 0, so one step up gives 1.
        QTest::newRow("up from text that is no number") << 99 << "abc" << 1 << "1";
    }
    void stepping() {
        QFETCH(int, limit);
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(QString, afterwards);

        // Each row is run twice, by calling `stepBy` on a bare control and by an arrow key on a
        // focused one; both ways must end in the same text.
        NumericControl stepped;
        stepped.setLimit(limit);
        putText(&stepped, text);
        stepped.stepBy(steps);
        QCOMPARE(stepped.text(), afterwards);

        Host host;
        auto* keyed = host.add(new NumericControl);
        keyed->setLimit(limit);
        QVERIFY(host.showAndFocus(keyed));
        putText(keyed, text);
        // Only the sign of `steps` is used and the key is pressed once, so a row with a step other
        // than 1 or -1 would not suit this half.
        QTest::keyClick(keyed, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(keyed->text(), afterwards);
    }

    // Code list ----------------------------------------------------------------------

    void selectIndex_data() {
        QTest::addColumn<int>("before"); // selected first; -1 for none
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("first") << -1 << 0 << 0 << "Level 1";
        QTest::newRow("last") << -1 << 4 << 4 << "Level 5";
        QTest::newRow("another") << 1 << 3 << 3 << "Level 4";
        // With five entries the valid indexes are 0 to 4. Any other index drops the selection and
        // empties the text; it is neither ignored nor moved to the nearest entry.
        QTest::newRow("past the end clears") << 2 << 5 << -1 << "";
        QTest::newRow("negative clears") << 2 << -1 << -1 << "";
        QTest::newRow("far past the end clears") << 0 << 254 << -1 << "";
    }
    void selectIndex() {
        QFETCH(int, before);
        QFETCH(int, index);
        QFETCH(int, selected);
        QFETCH(QString, text);
        CodeList list;
        list.addItems(kArmour);
        // Rows with a `before` of -1 need a list with nothing selected, whatever adding the items
        // may have selected.
        list.setCurrentIndex(-1);
        list.selectIndex(before);
        QCOMPARE(list.selectedIndex(), before);
        list.selectIndex(index);
        QCOMPARE(list.selectedIndex(), selected);
        QCOMPARE(list.currentText(), text);
    }

    void weaponListEnds() {
        // One past a 26-entry list clears it like any other missing index.
        CodeList list;
        // Fills indexes 0 to 25, each entry's text being its own index, so 25 is the last that can
        // be selected and 26 the first that cannot.
        for (int i = 0; i < 26; ++i)
            list.addItem(QString::number(i));
        list.selectIndex(25);
        QCOMPARE(list.currentText(), QString("25"));
        list.selectIndex(26);
        QCOMPARE(list.selectedIndex(), -1);
        QCOMPARE(list.currentText(), QString());
    }

    // The counterpart to the clearing rows of `selectIndex_data`: a missing index empties the text
    // only when an entry was selected. With none selected, the text already there is kept.
    void listWithoutSelectionKeepsItsText_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("past the end") << 30;
        QTest::newRow("negative") << -1;
    }
    void listWithoutSelectionKeepsItsText() {
        QFETCH(int, index);
        CodeList list;
        list.addItems(kArmour);
        list.setCurrentIndex(-1);
        list.setEditText("xyz");
        list.selectIndex(index);
        QCOMPARE(list.selectedIndex(), -1);
        QCOMPARE(list.currentText(), QString("xyz"));
    }

    // Only a whole entry selects. "Level 33" passes through "Level 3" on its way, so its last key
    // must also undo a match made one key earlier.
    void typingSelects_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");
        QTest::newRow("an entry") << "Level 3" << 2;
        QTest::newRow("part of an entry") << "Level" << -1;
        QTest::newRow("an entry and more") << "Level 33" << -1;
        QTest::newRow("no entry") << "Foo" << -1;
    }
    void typingSelects() {
        QFETCH(QString, typed);
        QFETCH(int, selected);
        Host host;
        auto* list = host.add(new CodeList);
        list->addItems(kArmour);
        list->selectIndex(0);
        QVERIFY(host.showAndFocus(list));
        // With the old text marked, the first key replaces "Level 1" instead of adding to it.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), typed);
        QCOMPARE(list->selectedIndex(), selected);
        // The text must be just what was typed: for "Level", no entry may be completed into the
        // field.
        QCOMPARE(list->currentText(), typed);
    }

    // Unit chooser -------------------------------------------------------------------

    void chooserStartsUnchosen() {
        UnitChooser chooser({"Orca", "A-10"}, "Choose Unit");
        // The prompt is shown as text only and is not an entry, so the count stays at the two
        // units.
        QCOMPARE(chooser.count(), 2);
        QCOMPARE(chooser.currentIndex(), -1);
        QCOMPARE(chooser.currentText(), QString("Choose Unit"));
    }

    void chooserSignalsEachChange() {
        Host host;
        auto* chooser = host.add(new UnitChooser({"Orca", "A-10"}, "Choose Unit"));
        QList<int> seen; // the selection at each signal
        // The index is read while the signal is being delivered, so `seen` also shows that the
        // selection is already up to date when `changed` goes out.
        connect(chooser, &UnitChooser::changed, chooser, [&] { seen << chooser->currentIndex(); });

        chooser->setCurrentIndex(1);
        QCOMPARE(seen, QList<int>({1}));
        chooser->setCurrentIndex(1); // no change, no signal
        QCOMPARE(seen, QList<int>({1}));
        chooser->setCurrentIndex(0);
        QCOMPARE(seen, QList<int>({1, 0}));

        // Every keystroke changes the text: one signal each, with the selection that the
        // text names at that moment.
        QVERIFY(host.showAndFocus(chooser));
        chooser->lineEdit()->selectAll();
        QTest::keyClicks(chooser->lineEdit(), "Orcas");
        // "O", "Or" and "Orc" name no unit and give -1 each, "Orca" gives 0, and "Orcas" gives -1
        // again. The first key replaces the marked text in a single change, so five keys make five
        // signals after the earlier two.
        QCOMPARE(seen, QList<int>({1, 0, -1, -1, -1, 0, -1}));
        QCOMPARE(chooser->currentText(), QString("Orcas"));
        QTest::keyClick(chooser->lineEdit(), Qt::Key_Backspace);
        // Backspace turns "Orcas" back into "Orca", which selects entry 0 again; that is the
        // eighth signal.
        QCOMPARE(seen.last(), 0);
        QCOMPARE(seen.size(), 8);
    }

    void typedUnitNameThatIsNoUnitDoesNothing() {
        FormFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        auto* chooser = f.control<UnitChooser>("ComboBox19");
        chooser->setCurrentIndex(1);
        auto* cost = f.control<NumericControl>("SpinEdit14");
        // The cost as loaded for the chosen unit. It must still be shown after the name stops
        // matching, since losing the selection does not clear the fields.
        const QString loadedCost = cost->text();
        // Drops what the form reported so far, so that the count at the end covers only the typing
        // and the attempts to save.
        f.messages.clear();
        const QByteArray before = f.dir.gameBytes();

        // Brings the page that holds Panel2 to the front, so that keys and clicks go to widgets
        // that are visible.
        qobject_cast<QTabWidget*>(f.control<QWidget>("PageControl1"))
            ->setCurrentWidget(f.control<QWidget>("TabSheet4"));
        chooser->setFocus();
        chooser->lineEdit()->selectAll();
        QTest::keyClicks(chooser->lineEdit(), "Foo");
        QCOMPARE(chooser->currentIndex(), -1);
        QCOMPARE(chooser->currentText(), QString("Foo"));
        QCOMPARE(cost->text(), loadedCost);

        // Saving is tried twice, by calling the handler directly and by a real click on the panel;
        // neither may touch the game file or show a message.
        f.form->Panel2Click();
        QTest::mouseClick(f.control<SavePanel>("Panel2"), Qt::LeftButton);
        QCOMPARE(f.dir.gameBytes(), before);
        QCOMPARE(f.messages.shown.size(), 0);
    }

    // SAVE panel ---------------------------------------------------------------------

    void panelClicks_data() {
        // The panel is 57 by 25 pixels, so (56, 24) is the last point inside it and x = 57 the
        // first one outside. A click needs the left button and a release within the panel.
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("releasedAt");
        QTest::addColumn<int>("clicks");
        QTest::newRow("released on it") << Qt::LeftButton << QPoint(30, 12) << 1;
        QTest::newRow("released at its corner") << Qt::LeftButton << QPoint(56, 24) << 1;
        QTest::newRow("released to the right") << Qt::LeftButton << QPoint(57, 12) << 0;
        QTest::newRow("released above") << Qt::LeftButton << QPoint(30, -1) << 0;
        QTest::newRow("released far away") << Qt::LeftButton << QPoint(300, 200) << 0;
        QTest::newRow("right button on it") << Qt::RightButton << QPoint(30, 12) << 0;
        QTest::newRow("middle button on it") << Qt::MiddleButton << QPoint(30, 12) << 0;
    }
    void panelClicks() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, releasedAt);
        QFETCH(int, clicks);
        Host host;
        auto* panel = host.add(new SavePanel(Qt::red));
        // Replaces the size given by `Host::add`, because the points in the rows are measured
        // against 57 by 25.
        panel->resize(57, 25);
        host.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.window));
        QSignalSpy down(panel, &SavePanel::mouseDown);
        QSignalSpy up(panel, &SavePanel::mouseUp);
        QSignalSpy clicked(panel, &SavePanel::clicked);

        QTest::mousePress(panel, button, {}, QPoint(30, 12));
        QCOMPARE(down.count(), 1);
        QCOMPARE(up.count(), 0);
        QCOMPARE(clicked.count(), 0);
        // The release is sent to the panel even for points outside it, as Qt does for the widget
        // on which the button went down. `mouseUp` therefore comes in every row, and only
        // `clicked` depends on the button and the place.
        QTest::mouseRelease(panel, button, {}, releasedAt);
        QCOMPARE(up.count(), 1);
        QCOMPARE(clicked.count(), clicks);
    }

    void pagePanels_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QColor>("colour");
        // The numbers of panels and pages do not run in step, so a panel's page cannot be worked
        // out from its name; these rows spell out each pairing.
        QTest::newRow("infantry") << "Panel2"
                                  << "TabSheet4" << QColor(0, 255, 0);
        QTest::newRow("vehicles") << "Panel3"
                                  << "TabSheet3" << QColor(0, 0, 255);
        QTest::newRow("air units") << "Panel4"
                                   << "TabSheet2" << QColor(255, 0, 0);
        QTest::newRow("naval units") << "Panel5"
                                     << "TabSheet1" << QColor(128, 0, 128);
        QTest::newRow("buildings") << "Panel1"
                                   << "TabSheet5" << QColor(0, 128, 128);
    }
    void pagePanels() {
        QFETCH(QString, name);
        QFETCH(QString, page);
        QFETCH(QColor, colour);
        FormFixture f;
        auto* panel = f.control<SavePanel>(name);
        QCOMPARE(panel->parentWidget()->objectName(), page);
        QCOMPARE(panel->palette().color(QPalette::Window), colour);
        // Qt paints a child widget's Window colour only if it fills its own background, so the
        // palette check alone would not prove that the colour is seen.
        QVERIFY(panel->autoFillBackground());
        QCOMPARE(panel->findChild<QLabel*>()->text(), QString("SAVE"));
        QCOMPARE(panel->size(), QSize(57, 25));
        // Tests the Tab bit alone: the panel must stay out of the Tab order, whatever else its
        // focus policy allows.
        QVERIFY(!(panel->focusPolicy() & Qt::TabFocus));
        QVERIFY(!panel->isLowered());

        // A press and release with the mouse runs the page's handlers: the bevel sinks
        // while the button is held and rises again.
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.messages.clear();
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(panel->isLowered());
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(!panel->isLowered());
        QCOMPARE(f.messages.shown.size(), 0); // no unit chosen: the click saves nothing
    }

    void panelHandlers() {
        FormFixture f;
        auto* panel = f.control<SavePanel>("Panel4");
        // Calls the form's handlers without any mouse event, which shows that they move the bevel
        // by themselves and touch only their own panel.
        f.form->Panel4MouseDown();
        QVERIFY(panel->isLowered());
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QVERIFY(!f.control<SavePanel>("Panel5")->isLowered());
        f.form->Panel4MouseUp();
        QVERIFY(!panel->isLowered());
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
    }
};

QM_REGISTER_TEST(ControlsTest);
#include "controls_test.moc"
