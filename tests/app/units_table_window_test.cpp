// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "app/main_window/editor_actions.h"
#include "app/shell/qt_text.h"
#include "app/stats_files/stats_file_actions.h"
#include "app/units_table/units_chart.h"
#include "app/units_table/units_chart_pane.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/stats_file.h"
#include "test_registry.h"
#include "units_table_fixture.h"

using namespace qm::stats;
using Kind = RecordingMessages::Kind;
using Step = qm::os::Step;

namespace {

// Both constants are places in the chooser's list. They also serve as rows of the table's own
// model, which holds only while the table is not sorted or filtered.
constexpr int kStealthTank = 2;
constexpr int kMammothTank = 5;
const QString kVehicleSaved = QStringLiteral("Vehicle Data Saved");

// Reads a signed 16-bit number stored low byte first: the bytes 0xD0 0x07 give 0x07D0, 2000. Each
// byte passes through quint8 because char may be signed; without that a low byte of 0xD0 would be
// sign-extended and its set bits would swamp the high byte. The offset and the one after it must
// both lie inside the array.
int wordIn(const QByteArray& bytes, qint64 offset) {
    return qint16(quint8(bytes[offset]) | quint8(bytes[offset + 1]) << 8);
}

// Splits a cost into the two bytes the file holds, low byte first: 1500 is 0x05DC and gives {220,
// 5}, 777 is 0x0309 and gives {9, 3}.
QList<int> costBytes(int cost) {
    return {cost & 0xFF, (cost >> 8) & 0xFF};
}

// The Vehicles table with two costs edited: the Mammoth Tank's and the Stealth Tank's.
struct EditedVehicles : TableFixture {
    // The bytes are copied before the edits, and setData changes the table alone, so until a save
    // succeeds the file must still equal this copy.
    EditedVehicles() : TableFixture(kVehicles) {
        original = dir.gameBytes();
        QVERIFY(model().setData(cell(kMammothTank, "Cost"), 1500));
        QVERIFY(model().setData(cell(kStealthTank, "Cost"), 777));
    }
    // Looks at the shown values as well as the flag, since a table could still report edits after
    // losing one of the two or after taking up the file's value again.
    bool holdsTheEdits() const {
        return model().hasEdits() && cell(kMammothTank, "Cost").data().toString() == "1500" &&
               cell(kStealthTank, "Cost").data().toString() == "777";
    }
    // Reads the file itself and not the model, so it tells a written edit from one that is only
    // shown.
    bool fileHasTheEdits() const {
        return dir.bytesAt(offsetOf(kMammothTank, "Cost"), 2) == costBytes(1500) &&
               dir.bytesAt(offsetOf(kStealthTank, "Cost"), 2) == costBytes(777);
    }
    // The whole game file as it was before any edit, against which the tests prove that nothing
    // was written, or nothing but the two costs.
    QByteArray original;
};

} // namespace

// Each test builds its own fixture, so the tests share no window and no game file. What could pass
// from one to the next is a fault set through qm::os, which belongs to no fixture.
class UnitsTableWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each of its data rows, also when one fails
    // halfway. A fault that was set but never reached would otherwise strike the file work of the
    // next test.
    void cleanup() { qm::os::clearFaults(); }

    void opensOneWindowPerPageBesideTheMainWindow() {
        TableFixture f(kVehicles);
        QCOMPARE(f.table->windowTitle(), QString("Vehicles: all units"));
        QVERIFY(f.table->isWindow());
        QVERIFY(!f.table->isModal());
        // The main window keeps its size.
        QCOMPARE(f.form->clientArea().size(), QSize(408, 415));
        QCOMPARE(f.form->minimumSize(), f.form->maximumSize());
        // The fixture has already opened the Vehicles table, so this second request must bring
        // back the same window: the count stays at one, and rises to two only for another page.
        f.form->showUnitsTable(kVehicles);
        QCOMPARE(f.form->findChildren<UnitsTableWindow*>().size(), 1);
        f.form->showUnitsTable(kInfantry);
        QCOMPARE(f.form->findChildren<UnitsTableWindow*>().size(), 2);
        QCOMPARE(f.form->unitsTable(kInfantry)->windowTitle(), QString("Infantry: all units"));
        // Rows in the chooser's order, columns by the fields' captions, Cost first as on
        // the page.
        QCOMPARE(f.table->view().model()->headerData(0, Qt::Vertical).toString(),
                 QString("Viceroid"));
        QCOMPARE(f.table->view().model()->headerData(0, Qt::Horizontal).toString(),
                 QString("Cost"));
        // The page's menu and its key open it too.
        const auto menu = f.form->actions().pageMenu(kAirUnits);
        QAction* show = nullptr;
        for (QAction* entry : menu->actions())
            if (entry->text() == "&All units of this page")
                show = entry;
        // The search leaves a null pointer when no entry has that text. The check ends the test
        // here, before the pointer is used.
        QVERIFY(show);
        QCOMPARE(show->shortcut(), QKeySequence("Ctrl+T"));
        show->trigger();
        QVERIFY(f.form->unitsTable(kAirUnits));
    }

    // Save asks with the changed lines, writes both edits in one step, and the page that
    // shows one of the units shows the new value.
    void saveWritesEveryEditAndReloadsThePages() {
        EditedVehicles f;
        // The page shows the Mammoth Tank before the save, so that its Cost control holds the old
        // value and can prove at the end that the page was read again.
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        // The spy starts after the unit is chosen and so counts only what the save sends. One
        // signal for two edited units shows that they were written together.
        QSignalSpy changed(&f.form->document(), &GameDocument::changed);
        f.messages.answers = {true};
        QVERIFY(f.table->save());
        // The sections follow the table's order, Stealth Tank (2) before Mammoth Tank (5),
        // although the fixture edits them the other way round. The old Stealth Tank cost is read
        // from the untouched bytes, not written out here.
        QCOMPARE(f.messages.texts(Kind::Confirmation),
                 QStringList{"Saving the table changes 2 fields in 2 units in vantor95.exe:\n\n"
                             "[Vehicles: Stealth Tank]\nCost = 777 ; now " +
                             QString::number(wordIn(f.original, f.offsetOf(kStealthTank, "Cost"))) +
                             "\n\n[Vehicles: Mammoth Tank]\nCost = 1500 ; now 2000\n\n"
                             "Do you wish to continue?"});
        QCOMPARE(f.messages.texts(Kind::Message), QStringList{"Changed 2 fields in 2 units."});
        QVERIFY(f.fileHasTheEdits());
        // Those two words and nothing else.
        QByteArray expected = f.original;
        // Patches the copy by hand, low byte first, and compares it with the whole file below. A
        // write that strayed outside these four bytes would pass fileHasTheEdits but fail there.
        for (const auto& [unit, cost] :
             {std::pair{kMammothTank, 1500}, std::pair{kStealthTank, 777}}) {
            expected[f.offsetOf(unit, "Cost")] = char(cost & 0xFF);
            expected[f.offsetOf(unit, "Cost") + 1] = char(cost >> 8);
        }
        QCOMPARE(f.dir.gameBytes(), expected);
        QVERIFY(!f.model().hasEdits());
        QCOMPARE(f.cell(kMammothTank, "Cost").data().toString(), QString("1500"));
        QVERIFY(f.form->document().isOpen());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(f.control<NumericControl>("SpinEdit11")->text(), QString("1500"));
    }

    void aDeclinedSaveWritesNothingAndKeepsTheEdits() {
        EditedVehicles f;
        f.messages.answers = {false};
        // A refused confirmation makes save() return false and leaves the edits pending, so it is
        // the discard further down, not the refusal, that brings back the 2000 from the file.
        QVERIFY(!f.table->save());
        QCOMPARE(f.dir.gameBytes(), f.original);
        QVERIFY(f.holdsTheEdits());
        f.table->discard();
        QVERIFY(!f.model().hasEdits());
        QCOMPARE(f.cell(kMammothTank, "Cost").data().toString(), QString("2000"));
    }

    // A failure at any step of the rewrite leaves the file as it was, the table with its
    // edits and the game file open; the next Save goes through.
    void aFailedSaveLeavesTheFileWhole_data() {
        // The step travels as a plain int and is turned back with Step(step) in the test. The rows
        // follow the rewrite from opening the file to putting the new copy in its place.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("code");
        // clang-format off
        QTest::newRow("open") << int(Step::OpenExisting) << int(qm::kFileAccessDenied);
        QTest::newRow("lock") << int(Step::Lock) << int(qm::kFileAccessDenied);
        QTest::newRow("read") << int(Step::Read) << int(qm::kDiskFull);
        QTest::newRow("create the new copy") << int(Step::CreateExclusive) << int(qm::kFileAccessDenied);
        QTest::newRow("write the new copy") << int(Step::Write) << int(qm::kDiskFull);
        QTest::newRow("flush the new copy") << int(Step::FlushToDisk) << int(qm::kDiskFull);
        QTest::newRow("permissions") << int(Step::CopyPermissions) << int(qm::kFileAccessDenied);
        QTest::newRow("rename") << int(Step::RenameReplace) << int(qm::kFileAccessDenied);
        // clang-format on
    }
    void aFailedSaveLeavesTheFileWhole() {
        QFETCH(int, step);
        QFETCH(int, code);
        EditedVehicles f;
        shell::makeHistory(f.dir);
        // Listed after the history is made and just before the failing save, so a half-written new
        // copy left behind, or a file gone missing, shows up as a difference.
        const QStringList entries = shell::directoryEntries(f);
        f.messages.answers = {true};
        // Set last, so that the fixture's own work on the files and the history above cannot run
        // into the fault.
        shell::injectRewriteFault(f.dir, Step(step), code);
        QVERIFY(!f.table->save());
        // One failure gives one error box, and no message of success beside it.
        QCOMPARE(f.messages.texts(Kind::ErrorBox).size(), 1);
        QVERIFY(f.messages.texts(Kind::Message).isEmpty());
        QCOMPARE(f.dir.gameBytes(), f.original);
        QCOMPARE(shell::directoryEntries(f), entries);
        QVERIFY(f.holdsTheEdits());
        QVERIFY(f.form->document().isOpen());

        f.messages.clear();
        f.messages.answers = {true};
        // The fault is not cleared before this second try: it must have been used up by the first
        // save. The edits were never typed again, so what reaches the file is what the table kept.
        QVERIFY(f.table->save());
        QVERIFY(f.fileHasTheEdits());
    }

    void aFolderThatWillNotFlushIsSaidAfterTheWrite() {
        EditedVehicles f;
        f.messages.answers = {true};
        // The folder is flushed once the new file already stands in its place, so unlike the steps
        // in the test above this failure cannot undo the save: save() returns true and the edits
        // are in the file. The error box then replaces the usual message of success.
        shell::injectRewriteFault(f.dir, Step::FlushDirectory, qm::kDiskFull);
        QVERIFY(f.table->save());
        QVERIFY(f.fileHasTheEdits());
        QVERIFY(f.messages.texts(Kind::Message).isEmpty());
        const QStringList said = f.messages.texts(Kind::ErrorBox);
        // Exactly one text is required before front() is called, which must not be used on an
        // empty list.
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().startsWith(
                     "The save is in place, but the folder could not be flushed to disk"),
                 qPrintable(said.front()));
    }

    // The backup keeps the original bytes: made before the first change, or nothing is
    // written.
    void theBackupComesFirst() {
        EditedVehicles f;
        // With no backup present the save has to make one first, and that copy is what the fault
        // below breaks. Two answers are queued because each of the two saves asks for
        // confirmation.
        QVERIFY(QFile::remove(f.dir.backupPath()));
        f.messages.answers = {true, true};
        qm::os::injectFault(Step::CopyRange, qm::kDiskFull);
        QVERIFY(!f.table->save());
        QCOMPARE(f.dir.gameBytes(), f.original);
        // A failed copy must not stay behind: a broken backup would be taken for a good one, and
        // the original bytes would be lost with the next write.
        QVERIFY(!QFile::exists(f.dir.backupPath()));
        QVERIFY(f.holdsTheEdits());
        QVERIFY(f.table->save());
        QVERIFY(f.fileHasTheEdits());
        // By now the game file holds the edits, so the backup can equal the original bytes only if
        // it was taken before they were written.
        QCOMPARE(shell::fileBytes(f.dir.backupPath()), f.original);
    }

    // The editor's SAVE, an import and Default All change the file under the table: it
    // shows the file anew.
    void reloadsWhenTheEditorChangesTheFile() {
        TableFixture f(kVehicles);
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        f.control<NumericControl>("SpinEdit11")->setValue(1234);
        // Saves the page, not the table. The table has no edits of its own here, so it can take up
        // the new value without asking.
        f.form->Panel3Click();
        QCOMPARE(f.cell(kMammothTank, "Cost").data().toString(), QString("1234"));
        // A valid background is the tint of a cell that differs from the game's original value. It
        // must come with 1234 and go again once Default All has put back 2000.
        QVERIFY(f.cell(kMammothTank, "Cost").data(Qt::BackgroundRole).isValid());

        QFile mod(f.dir.path() + "/mod.ini");
        QVERIFY(mod.open(QIODevice::WriteOnly));
        mod.write("[Vehicles: APC]\nCost = 321\n");
        mod.close();
        f.messages.answers = {true};
        f.form->statsFiles().importStatsFile(mod.fileName());
        // Row 15 is the APC, the unit named in the imported section.
        QCOMPARE(f.cell(15, "Cost").data().toString(), QString("321"));

        f.messages.answers = {true};
        f.form->Button3Click();
        QCOMPARE(f.cell(kMammothTank, "Cost").data().toString(), QString("2000"));
        QVERIFY(!f.cell(kMammothTank, "Cost").data(Qt::BackgroundRole).isValid());
        QVERIFY(f.messages.texts(Kind::Choice).isEmpty());
    }

    // With edits not saved, a change of the file elsewhere keeps them without a question,
    // and the note says every other cell shows the file.
    void keepsEditsWhenTheFileChangesElsewhere() {
        EditedVehicles f;
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), 0);
        f.control<NumericControl>("SpinEdit11")->setValue(999); // the Viceroid's cost
        f.form->Panel3Click();
        QVERIFY(f.messages.texts(Kind::Choice).isEmpty());
        QCOMPARE(f.cell(0, "Cost").data().toString(), QString("999"));
        QVERIFY(f.holdsTheEdits());
        // The page's save must not carry the table's edits along: the file still holds 2000, the
        // bytes {208, 7}, while the table shows 1500.
        QCOMPARE(f.dir.bytesAt(f.offsetOf(kMammothTank, "Cost"), 2), costBytes(2000));
        // isVisibleTo asks whether the note would show if the table's window did, so the check
        // does not depend on that window being on screen.
        QVERIFY(f.table->findChild<QLabel*>("StaleNote")->isVisibleTo(f.table));
    }

    // The choice is the number of the button picked: 0 saves, 1 discards, 2 cancels. Cancel alone
    // keeps the window open, and Save alone writes.
    void closingWithEditsAsks_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        QTest::newRow("save") << 0 << true << true;
        QTest::newRow("discard") << 1 << true << false;
        QTest::newRow("cancel") << 2 << false << false;
    }
    void closingWithEditsAsks() {
        QFETCH(int, choice);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        EditedVehicles f;
        f.messages.choices = {choice};
        // Used only by the Save row, where the save started by closing asks for its own
        // confirmation.
        f.messages.answers = {true};
        QCOMPARE(f.table->close(), closed);
        QCOMPARE(f.fileHasTheEdits(), written);
        // True only after Cancel: a save leaves the values but no pending edits, and a discard
        // leaves neither.
        QCOMPARE(f.holdsTheEdits(), !closed);
        // The main window's close asks the same, while edits are left.
        if (!closed) {
            // Cancel comes first, while the edits are still there, and must hold the main window
            // and the game file open. Discard then lets the same window close.
            f.messages.choices = {2};
            QVERIFY(!f.form->close());
            QVERIFY(f.form->document().isOpen());
            f.messages.choices = {1};
            QVERIFY(f.form->close());
        }
    }

    // Ctrl+S in the table's window saves the table, from the table or from the chart, and
    // never the page behind it.
    void ctrlSSavesTheTable_data() {
        QTest::addColumn<bool>("fromTheChart");
        QTest::newRow("table") << false;
        QTest::newRow("chart") << true;
    }
    void ctrlSSavesTheTable() {
        QFETCH(bool, fromTheChart);
        EditedVehicles f;
        f.table->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        f.table->activateWindow();
        // Keyboard focus and shortcuts depend on the active window, so the test waits for it
        // before it sends a key.
        QVERIFY(QTest::qWaitForWindowActive(f.table));
        QWidget* focus = &f.table->view();
        if (fromTheChart) {
            // The chart's tab has to be in front first, as a widget on a hidden tab does not take
            // the focus.
            f.table->tabs().setCurrentWidget(&f.table->chartPane());
            focus = &f.table->chartPane().chart();
        }
        focus->setFocus();
        f.messages.answers = {true};
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        const QStringList asked = f.messages.texts(Kind::Confirmation);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.front().startsWith("Saving the table changes 2 fields in 2 units"),
                 qPrintable(asked.front()));
        QVERIFY(f.fileHasTheEdits());
        // This message belongs to the page's own save. Its absence proves that the key did not
        // also reach the main window.
        QVERIFY(!f.messages.texts(Kind::Message).contains(kVehicleSaved));
        QVERIFY(!f.model().hasEdits());
    }

    // The keyboard goes from the filter to the table, then to the tabs and the chart's own
    // controls when the chart shows.
    void tabGoesFromTheFilterToTheTable() {
        TableFixture f(kVehicles);
        f.table->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        f.table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.table));
        auto* filter = f.table->findChild<QLineEdit*>("UnitsFilter");
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &f.table->view());
        // With the chart in front the same key press from the filter must lead elsewhere: to the
        // tab bar, and from there to the chart's first choice.
        f.table->tabs().setCurrentWidget(&f.table->chartPane());
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.table->tabs().tabBar());
        QTest::keyClick(f.table->tabs().tabBar(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &f.table->chartPane().xChoice());
    }

    // Clicking a header sorts: numbers as numbers, lists by their text; the filter keeps
    // the units whose name holds its text.
    void sortsAndFilters() {
        TableFixture f(kVehicles);
        QTableView& view = f.table->view();
        QAbstractItemModel& shown = *view.model();
        // Reads a column through the view's model, row by row, so the values come in the order on
        // screen. The columns are looked up by field name.
        const auto column = [&](std::string_view field) {
            QStringList values;
            for (int row = 0; row < shown.rowCount(); ++row)
                values << shown.index(row, f.column(field)).data().toString();
            return values;
        };
        // Chosen to tell the two orders apart: as numbers they run 90, 900, 29999, but as text
        // 29999 would come first.
        f.dir.setBytesAt(f.offsetOf(0, "Cost"), costBytes(900));
        f.dir.setBytesAt(f.offsetOf(1, "Cost"), costBytes(29999));
        f.dir.setBytesAt(f.offsetOf(2, "Cost"), costBytes(90));
        // The bytes were changed behind the table's back, so it has to be told before it shows
        // them.
        f.table->fileChanged();
        const int cost = f.column("Cost");
        // The click goes to the header's viewport, where its mouse events arrive, and five pixels
        // into the section, off its left edge.
        const auto clickHeader = [&](int section) {
            QHeaderView* header = view.horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + 5, 5));
        };
        f.table->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        clickHeader(cost);
        QList<int> costs;
        for (const QString& text : column("Cost"))
            costs << text.toInt();
        QList<int> ascending = costs;
        std::sort(ascending.begin(), ascending.end());
        QCOMPARE(costs, ascending);
        QVERIFY(costs.indexOf(90) < costs.indexOf(900));
        QVERIFY(costs.indexOf(900) < costs.indexOf(29999));
        // The first click on a column sorts upwards and a second one turns the order round. The
        // row's caption must move with its values: 29999 was given to unit 1, the Flame Tank.
        clickHeader(cost);
        QCOMPARE(column("Cost").front(), QString("29999"));
        QCOMPARE(shown.headerData(0, Qt::Vertical).toString(), QString("Flame Tank"));

        clickHeader(f.column("Primary Weapon"));
        QStringList weapons = column("Primary Weapon");
        QStringList sorted = weapons;
        // The order expected ignores case. Units with the same weapon have equal texts, so it does
        // not matter how std::sort places them among themselves.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(weapons, sorted);

        f.table->findChild<QLineEdit*>("UnitsFilter")->setText("TANK");
        QStringList units;
        for (int row = 0; row < shown.rowCount(); ++row)
            units << shown.headerData(row, Qt::Vertical).toString();
        // The rows are still in the order of their weapons, so the names are sorted before they
        // are compared. The filter was typed in capitals and must match "Tank" all the same.
        units.sort();
        QCOMPARE(units, QStringList({"Flame Tank", "Light Tank", "Mammoth Tank", "Medium Tank",
                                     "Stealth Tank"}));
    }

    // The table says what its tint and its bold mean, below the table and the chart alike.
    void saysWhatItsMarksMean() {
        TableFixture f(kVehicles);
        auto* legend = f.table->findChild<QLabel*>("MarksLegend");
        QVERIFY(legend);
        QCOMPARE(legend->text(), QString("Tinted: differs from the game's original value in "
                                         "default.dat (saved or not). Bold: an edit in this "
                                         "table, not saved yet."));
        f.table->show();
        // isVisible is true only when the window itself is shown, so the window must be up before
        // the loop goes through the tabs.
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        for (int tab = 0; tab < f.table->tabs().count(); ++tab) {
            f.table->tabs().setCurrentIndex(tab);
            QVERIFY(legend->isVisible());
            // The legend has to sit outside the tab widget; placed on one tab, it would vanish
            // with the other in front.
            QVERIFY(!f.table->tabs().isAncestorOf(legend));
        }
    }

    // Ctrl+C gives a spreadsheet the selected cells with their captions; "Copy as stats
    // file" the selected units' sections, which import takes back.
    void copiesCellsAndUnits() {
        EditedVehicles f;
        QTableView& view = f.table->view();
        QAbstractItemModel& shown = *view.model();
        auto* selection = view.selectionModel();
        // The cells are picked out of order, Armour before Cost and the Mammoth Tank before the
        // Stealth Tank, to show that the copied text follows the table and not the order of
        // selection.
        selection->select(shown.index(kMammothTank, f.column("Armour")),
                          QItemSelectionModel::Select);
        selection->select(shown.index(kMammothTank, f.column("Cost")), QItemSelectionModel::Select);
        selection->select(shown.index(kStealthTank, f.column("Cost")), QItemSelectionModel::Select);
        selection->select(shown.index(kStealthTank, f.column("Cloaked")),
                          QItemSelectionModel::Select);
        f.table->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.table));
        f.table->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.table));
        view.setFocus();
        QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
        // TextRole gives the word for a flag, which the copied text uses too. The value comes from
        // the file, so it is read here instead of being fixed as yes or no.
        const QString cloaked =
            f.cell(kStealthTank, "Cloaked").data(UnitsTableModel::TextRole).toString();
        QVERIFY(cloaked == "yes" || cloaked == "no");
        // The columns as the table shows them: Cost first, as on the page.
        QCOMPARE(f.messages.clipboard, "Unit\tCost\tArmour\tCloaked\n"
                                       "Stealth Tank\t777\t\t" +
                                           cloaked +
                                           "\n"
                                           "Mammoth Tank\t1500\t" +
                                           f.cell(kMammothTank, "Armour").data().toString() +
                                           "\t\n");

        // Whole units are copied although only some of their cells are selected, hence two units
        // times every field of the category. The costs are the ones in the table, not yet saved:
        // the file has no 1500.
        f.table->copyUnitsAsStatsFile();
        const auto parsed =
            qm::statsfile::parseStatsFile(f.messages.clipboard.toStdString(), "clipboard");
        QVERIFY(parsed.errors.empty());
        QCOMPARE(parsed.assignments.size(), 2 * kVehicles.fields.size());
        QVERIFY(f.messages.clipboard.contains("[Vehicles: Mammoth Tank]\n"));
        QVERIFY(f.messages.clipboard.contains("Cost = 1500\n"));
    }
};

// A class with Q_OBJECT in a .cpp file needs its generated code included in the same file, after
// the class, or the test does not link.
QM_REGISTER_TEST(UnitsTableWindowTest);
#include "units_table_window_test.moc"
