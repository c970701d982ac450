// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/main_window/editor_actions.h"
#include "app/pages/change_markers.h"
#include "app/shell/qt_text.h"
#include "app/stats_files/stats_file_actions.h"
#include "app/widgets/code_list.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/unit_names.h"
#include "test_registry.h"

using namespace shell;

namespace {

// Once the event loop runs again: the entries of the menu then open, into `seen`, and the
// menu closed. Only while the returned object lives, so a menu that never opened cannot
// write into a later test.
[[nodiscard]] std::unique_ptr<QObject> readNextMenu(QStringList& seen) {
    // The pointer is also the timer's context object, which is what ties the pending call to its
    // lifetime. Dropping the result at once would cancel the reading before any menu opens, hence
    // the [[nodiscard]].
    auto reading = std::make_unique<QObject>();
    // Has to be armed before the event that opens the menu. The tests compare `seen` as soon as
    // that event has been delivered, so this zero timer must fire while the menu is still up, from
    // the loop the menu itself runs.
    QTimer::singleShot(0, reading.get(), [&seen] {
        // With no popup, or one that is no menu, `seen` stays empty and the caller's comparison
        // with kActions fails.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* entry : menu->actions())
                if (!entry->isSeparator())
                    seen << entry->text().remove(u'&');
            // Ends the menu's own loop, so that the call which opened it can return to the test.
            menu->close();
        }
    });
    return reading;
}

// Positions of the units within the Vehicles category, as chooseUnit and Category::row take them.
constexpr int kMediumTank = 4;
constexpr int kMammothTank = 5;

// The captions in menu order, without separators and mnemonic marks. QCOMPARE on the lists checks
// the order as well as the texts.
const QStringList kActions = {"Copy unit as text",
                              "Paste unit",
                              "Reset unit to default",
                              "All units of this page",
                              "Import stats file...",
                              "Export stats file...",
                              "Export changes...",
                              "Undo",
                              "Redo",
                              "History..."};

// Finds an entry by its plain caption: the mnemonic mark is stripped first, so "&Undo" would be
// found as "Undo". A caption that is missing ends the whole test run rather than failing one test.
QAction* action(QMenu& menu, const QString& text) {
    for (QAction* candidate : menu.actions())
        if (candidate->text().remove(u'&') == text)
            return candidate;
    qFatal("no action %s", qPrintable(text));
    // Not reached, as qFatal aborts; it gives the function a value on its last path.
    return nullptr;
}

// The window opened (so with a backup equal to the sample game) and one unit in view.
struct MenuFixture : FormFixture {
    // The messages are cleared last, so that whatever opening the window and choosing the unit
    // said is gone and a test sees what its own actions cause.
    MenuFixture(const qm::stats::Category& page, int unit) : category(page) {
        open();
        chooseUnit(chooser(), unit);
        messages.clear();
    }
    UnitChooser* chooser() const { return control<UnitChooser>(toQString(category.chooser)); }
    // Runs an entry without showing the menu. The menu is asked for again on each call, so the
    // action found belongs to the menu as it is at that moment.
    void trigger(const QString& text) {
        action(*form->actions().pageMenu(category), text)->trigger();
    }
    // A number field is edited in the first of its controls, so that one's name leads to the
    // widget.
    NumericControl* number(const char* field) const {
        return control<NumericControl>(toQString(fieldOf(field).controls[0]));
    }
    // The index found is dereferenced unchecked: `name` must be a field of this category, spelled
    // as in a stats file.
    const qm::stats::Field& fieldOf(const char* name) const {
        return category.fields[*qm::statsfile::fieldNamed(category, name)];
    }
    // A unit's row holds one file offset per field, in the order of category.fields, so the index
    // found by name serves for both.
    qint64 offsetOf(const char* name, int unit) const {
        return category.row(unit)[*qm::statsfile::fieldNamed(category, name)];
    }

    // Held by reference, so the category must outlive the fixture; the tests pass the library's
    // own kVehicles.
    const qm::stats::Category& category;
};

// The Mammoth Tank's section of the sample game as export writes it, with its cost and
// speed given: in the order the page reads, Cost first.
QString mammothTankSection(int cost, int speed) {
    // Apart from the two arguments, the values are those of the sample game, so a change to the
    // sample has to be repeated here. The first arg() fills %1 with the cost, the second %2 with
    // the speed.
    return QStringLiteral("[Vehicles: Mammoth Tank]\n"
                          "Cost = %1\n"
                          "Buildable = no\n"
                          "Side = GDI\n"
                          "Tech Level = 5\n"
                          "Build Level = 9\n"
                          "Hit Points = 340\n"
                          "Speed = %2\n"
                          "Armour = Level 2\n"
                          "Sight = 10\n"
                          "Invulnerable = yes\n"
                          "Burst (2) = no\n"
                          "Cloaked = no\n"
                          "Invisible = no\n"
                          "Primary Weapon = 277mm Rockets\n"
                          "Secondary Weapon = Ballistic Charges\n")
        .arg(cost)
        .arg(speed);
}

// Puts the file into the fixture's own directory, beside the game file, so it also turns up when a
// test lists that directory.
QString writeTemp(const FormFixture& f, const QString& name, const QByteArray& text) {
    const QString path = f.dir.path() + "/" + name;
    writeFile(path, text);
    return path;
}

} // namespace

// Each test builds its own MenuFixture, so edits, saved bytes and recorded messages do not carry
// over from one to the next. A slot ending in _data supplies the rows for the slot of the same
// name, which runs once per row.
class PageMenuTest : public QObject {
    Q_OBJECT
private slots:
    // A right-click anywhere the controls leave it to the page opens the six actions (the
    // controls that take typing keep their own menu for the text).
    void rightClickOpensTheMenu_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("page background") << "TabSheet3";
        QTest::newRow("label") << "Label32";
        QTest::newRow("check box") << "CheckBox12";
        QTest::newRow("SAVE panel") << "Panel3";
    }
    void rightClickOpensTheMenu() {
        QFETCH(QString, target);
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        QStringList seen;
        const auto reading = readNextMenu(seen);
        auto* widget = f.control<QWidget>(target);
        // The event carries the position twice, within the widget and on the screen, and the two
        // have to name the same point.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                widget->mapToGlobal(QPoint(2, 2)));
        // QApplication passes a context menu event that a widget ignores on to its parents, so a
        // label or check box without a menu of its own can still lead to the page's.
        QApplication::sendEvent(widget, &event);
        QCOMPARE(seen, kActions);
    }

    // The menu key and Shift+F10, on a control that has no use for them.
    void menuKeysOpenTheMenu_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menuKeysOpenTheMenu() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        QStringList seen;
        const auto reading = readNextMenu(seen);
        QTest::keyClick(f.control<QCheckBox>("CheckBox12"), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(seen, kActions);
    }

    // The section is export's, for the values the page shows now.
    void copyPutsTheShownValuesOnTheClipboard() {
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        // 1234 is set on the page and never saved, so finding it in the copied section shows that
        // copy reads the controls and not the game file. The 8 expected below is the sample's own
        // speed.
        f.number("Cost")->setValue(1234);
        f.trigger("Copy unit as text");
        QCOMPARE(f.messages.clipboard, mammothTankSection(1234, 8));
        QVERIFY(f.messages.shown.isEmpty());
    }

    void copyRefusesWhatSaveRefuses() {
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        // A marker: if it is still there at the end, the refused copy left the clipboard alone.
        f.messages.clipboard = "before";
        // The text goes into the inner line edit instead of through setValue. 40000 is above
        // 32767, the most a signed word holds, so the page cannot be saved as it stands.
        f.number("Cost")->findChild<QLineEdit*>()->setText("40000");
        f.trigger("Copy unit as text");
        f.form->Panel3Click(); // what SAVE says for the same page
        const QStringList shown = transcript(f.messages);
        // One box from the copy and one from SAVE. Comparing them with each other, not with a
        // fixed text, keeps the two refusals the same even if the wording changes.
        QCOMPARE(shown.size(), 2);
        QVERIFY(shown[0].startsWith("error box: "));
        QCOMPARE(shown[0], shown[1]);
        QCOMPARE(f.messages.clipboard, QString("before"));
    }

    // The Mammoth Tank's section onto the Medium Tank: the named fields change, the rest
    // stay, nothing is written before SAVE, and SAVE writes them into the Medium Tank.
    void pasteOfAnotherUnitFillsThePage() {
        MenuFixture f(qm::stats::kVehicles, kMediumTank);
        // Speed is not named in the pasted section, so this value has to survive the paste.
        const int mediumSpeed = f.number("Speed")->value().value();
        // One field for each sort of control: a number, a list and a check box.
        f.messages.clipboard = "[Vehicles: Mammoth Tank]\nCost = 1777\nArmour = Level 4\n"
                               "Cloaked = yes\n";
        const QByteArray before = f.dir.gameBytes();
        f.trigger("Paste unit");
        QVERIFY(f.messages.shown.isEmpty());
        QCOMPARE(f.number("Cost")->text(), QString("1777"));
        QCOMPARE(f.control<CodeList>("ComboBox16")->currentText(), QString("Level 4"));
        QVERIFY(f.control<QCheckBox>("CheckBox14")->isChecked());
        QCOMPARE(f.number("Speed")->value().value(), mediumSpeed);
        QVERIFY(f.dir.gameBytes() == before);

        // SAVE. Up to here the values were on the page alone, as the comparison of the game's
        // bytes has just shown.
        f.form->Panel3Click();
        QCOMPARE(f.dir.wordAt(f.offsetOf("Cost", kMediumTank)), 1777);
        // Armour is stored counting from 1, so "Level 4", the fourth entry of the list, is the
        // byte 4.
        QCOMPARE(f.dir.bytesAt(f.offsetOf("Armour", kMediumTank), 1), QList<int>{4});
        QCOMPARE(f.dir.bytesAt(f.offsetOf("Cloaked", kMediumTank), 1), QList<int>{1});
    }

    // A word pasted onto a unit whose field is a byte is clamped as a load clamps it.
    void pasteClampsToThePagesLimits() {
        MenuFixture f(qm::stats::kVehicles, 16); // Triceratops: cost in a byte
        f.messages.clipboard = "[Vehicles: Mammoth Tank]\nCost = 2000\n";
        f.trigger("Paste unit");
        // 2000 is held at 255, the most a byte takes. Cutting it to its low byte would have given
        // 208 instead.
        QCOMPARE(f.number("Cost")->text(), QString("255"));
    }

    void pasteWithErrorsLeavesThePageAsItWas_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("error");
        QTest::newRow("bad value")
            << "[Vehicles: Mammoth Tank]\nCost = 1500\nArmour = Level 7\n"
            << "clipboard:3: Armour: \"Level 7\" is not in the armour list (Level 1, Level 2, "
               "Level 3, Level 4, Level 5)";
        QTest::newRow("another page")
            << "[Infantry: Grenadier]\nCost = 5\n"
            << "clipboard:2: [Infantry: Grenadier] is not a unit of Vehicles.";
        QTest::newRow("two units") << "[Vehicles: APC]\nCost = 5\n[Vehicles: MCV]\nCost = 6\n"
                                   << "The clipboard holds 2 units; paste takes one.";
        QTest::newRow("no section") << "just some text"
                                    << "clipboard:1: not a [PAGE: UNIT] section, a FIELD = "
                                       "VALUE line or a comment";
        QTest::newRow("empty") << ""
                               << "The clipboard holds no [Vehicles: UNIT] section with fields.";
    }
    void pasteWithErrorsLeavesThePageAsItWas() {
        QFETCH(QString, clipboard);
        QFETCH(QString, error);
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        // In the "bad value" row a good Cost = 1500 comes before the bad Armour. That the cost
        // still reads as before shows that the page is not filled line by line until an error
        // turns up.
        const QString cost = f.number("Cost")->text();
        const QString armour = f.control<CodeList>("ComboBox16")->currentText();
        f.messages.clipboard = clipboard;
        f.trigger("Paste unit");
        // Exactly one error box and nothing else, since the whole transcript is compared.
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::ErrorBox, error)}));
        QCOMPARE(f.number("Cost")->text(), cost);
        QCOMPARE(f.control<CodeList>("ComboBox16")->currentText(), armour);
    }

    void resetFillsTheBackupsValues() {
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        // The backup equals the sample game here, so the cost shown on opening is also the one a
        // reset must bring back.
        const QString cost = f.number("Cost")->text();
        // Gives the reset something to undo; without an edit the comparison below would hold even
        // if the action did nothing.
        f.number("Cost")->setValue(3);
        f.trigger("Reset unit to default");
        QCOMPARE(f.number("Cost")->text(), cost);
        QVERIFY(action(*f.form->actions().pageMenu(qm::stats::kVehicles), "Reset unit to default")
                    ->isEnabled());
    }

    void resetIsDisabledWithoutABackup() {
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        // The backup existed when the fixture opened the window, so it is removed and the unit
        // chosen again before the menu is looked at.
        QVERIFY(QFile::remove(f.dir.backupPath()));
        chooseUnit(f.chooser(), kMammothTank);
        QVERIFY(!action(*f.form->actions().pageMenu(qm::stats::kVehicles), "Reset unit to default")
                     ->isEnabled());
    }

    // Import asks first, lists what changes, writes it all and shows the new values.
    void importAppliesAllAndReloadsThePage() {
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        f.control<QTabWidget>("PageControl1")->setCurrentWidget(f.control<QWidget>("TabSheet3"));
        // The file dialog's result and the answer to the confirmation are queued before the action
        // runs, because nobody is there to answer while it does.
        f.messages.files = {writeTemp(f, "mod.ini",
                                      "[Vehicles: Mammoth Tank]\nCost = 1500\n"
                                      "[Vehicles: APC]\nSpeed = 3\n")};
        f.messages.answers = {true};
        f.trigger("Import stats file...");
        QCOMPARE(f.dir.wordAt(f.offsetOf("Cost", kMammothTank)), 1500);
        // 15 is the APC's position in the category. It is not the unit in view, so this checks
        // that import reaches units the page does not show.
        QCOMPARE(f.dir.bytesAt(f.offsetOf("Speed", 15), 1), QList<int>{3});
        // The page has to show the new cost and its changed mark although the unit was not chosen
        // again.
        QCOMPARE(f.number("Cost")->text(), QString("1500"));
        QVERIFY(isMarkedChanged(*f.number("Cost")));
        const QStringList confirm = f.messages.texts(Kind::Confirmation);
        QCOMPARE(confirm.size(), 1);
        QVERIFY2(confirm[0].contains("Cost = 1500 ; now "), qPrintable(confirm[0]));
        // The Mammoth Tank's cost and the APC's speed make two fields in two units; the closing
        // message repeats the same count.
        QVERIFY(confirm[0].contains("2 fields in 2 units"));
        QCOMPARE(f.messages.texts(Kind::Message), QStringList({"Changed 2 fields in 2 units."}));
        QVERIFY(f.form->document().isOpen());
    }

    void importWithErrorsOrNoWritesNothing_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("an error among good lines")
            << QByteArray("[Vehicles: Mammoth Tank]\nCost = 1500\nSpeed = 999\n") << true
            << "error box: mod.ini:3: Speed: 999 does not fit in one byte (0 to 255)\n\n"
               "Nothing was written.";
        QTest::newRow("answered No")
            << QByteArray("[Vehicles: Mammoth Tank]\nCost = 1500\n") << false << "";
    }
    void importWithErrorsOrNoWritesNothing() {
        QFETCH(QByteArray, text);
        QFETCH(bool, answer);
        QFETCH(QString, shown);
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        const QByteArray before = f.dir.gameBytes();
        f.messages.files = {writeTemp(f, "mod.ini", text)};
        f.messages.answers = {answer};
        f.trigger("Import stats file...");
        QVERIFY(f.dir.gameBytes() == before);
        // An empty `shown` means that the row makes no claim about the last message.
        if (!shown.isEmpty())
            QCOMPARE(transcript(f.messages).last(), shown);
        // Nothing but these three names may be there, so a temporary file left behind by the
        // abandoned import would be noticed.
        QCOMPARE(directoryEntries(f), QStringList({"default.dat", "mod.ini", "vantor95.exe"}));
    }

    void dropImportsTheFile() {
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        const QString path = writeTemp(f, "drop.ini", "[Vehicles: Mammoth Tank]\nCost = 1600\n");
        f.messages.answers = {true};
        // The drag and drop events keep a pointer to this object, so it has to outlive both.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Starts out ignored, so that isAccepted() afterwards can only come from the form.
        enter.setAccepted(false);
        QApplication::sendEvent(f.form.get(), &enter);
        QVERIFY(enter.isAccepted());
        // Read before the drop and compared again right after it: the import must not have run
        // inside the drop event.
        const int before = f.dir.wordAt(f.offsetOf("Cost", kMammothTank));
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.form.get(), &drop);
        // Once the drop has returned, so the drag's source is free again.
        QCOMPARE(f.dir.wordAt(f.offsetOf("Cost", kMammothTank)), before);
        // Runs the event loop until the postponed import has written the cost, or fails when the
        // time is up.
        QTRY_COMPARE(f.dir.wordAt(f.offsetOf("Cost", kMammothTank)), 1600);
        QVERIFY(f.messages.texts(Kind::FileDialog).isEmpty());
    }

    // A file manager's drag also carries the path as text, which a control that takes
    // typing would insert; over such a control the file is still imported.
    void dropOnATypingControlImportsTheFile() {
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        const auto typing = f.chooser()->parentWidget()->findChildren<QLineEdit*>();
        // Guards against a search that finds hardly any line edits, with which the loop below
        // would pass without testing much.
        QVERIFY(typing.size() > 3);
        // Raised for each control, 1601 for the first, so that the wait for the cost cannot be met
        // by the import of the round before.
        int cost = 1600;
        for (QLineEdit* target : typing) {
            const QString path =
                writeTemp(f, "drop.ini",
                          "[Vehicles: Mammoth Tank]\nCost = " + QByteArray::number(++cost) + "\n");
            // One confirmation per import, so the answer is queued afresh in each round.
            f.messages.answers = {true};
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            data.setText(QUrl::fromLocalFile(path).toString());
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            enter.setAccepted(false);
            QApplication::sendEvent(target, &enter);
            QVERIFY2(enter.isAccepted(), qPrintable(target->parent()->objectName()));
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            QTRY_COMPARE(f.dir.wordAt(f.offsetOf("Cost", kMammothTank)), cost);
            // The path offered as text must not have been inserted into the control.
            QVERIFY2(!target->text().contains("drop.ini"), qPrintable(target->text()));
        }
    }

    // What export and diff write, into the file the dialog names.
    void exportsWriteTheChosenFile() {
        MenuFixture f(qm::stats::kVehicles, kMammothTank);
        // Set in the game file after the window has opened and never entered on the page, so the
        // 77 in both exports comes from the file.
        f.dir.setBytesAt(f.offsetOf("Speed", kMammothTank), {77});
        const QString all = f.dir.path() + "/all.ini";
        const QString changes = f.dir.path() + "/changes.ini";
        // Taken in order: the first name answers the export's dialog, the second that of the
        // changes.
        f.messages.files = {all, changes};
        f.trigger("Export stats file...");
        f.trigger("Export changes...");
        const QString exported = QString::fromUtf8(fileBytes(all));
        QVERIFY2(exported.startsWith("; Quartermaster: the unit statistics of vantor95.exe\n"),
                 qPrintable(exported.left(80)));
        // The leading line break makes sure the section starts on a line of its own.
        QVERIFY(exported.contains("\n" + mammothTankSection(2000, 77)));
        // Export covers the other pages too, not just the one whose menu was used.
        QVERIFY(exported.contains("[Buildings: "));
        const QString changed = QString::fromUtf8(fileBytes(changes));
        // The expected default is the backup's byte at the same offset. Speed stands alone under
        // the header, so the unchanged fields of the unit are left out.
        QVERIFY2(changed.endsWith("\n[Vehicles: Mammoth Tank]\nSpeed = 77 ; default " +
                                  QString::number(fileBytes(
                                      f.dir.backupPath())[f.offsetOf("Speed", kMammothTank)]) +
                                  "\n"),
                 qPrintable(changed));
        QCOMPARE(f.messages.texts(Kind::FileDialog),
                 QStringList({"Export stats file", "Export changes"}));
    }
};

// The class with its Q_OBJECT is declared in a source file, so the moc output has to be included
// after it; otherwise its meta-object code would be missing when linking.
QM_REGISTER_TEST(PageMenuTest);
#include "page_menu_test.moc"
