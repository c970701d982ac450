// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The history window: its model of a real history file, kept live as the file changes,
// and its Undo, Redo and "Undo this change", which write through the game document.
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include "app/history_window/history_model.h"
#include "app/history_window/history_window.h"
#include "app/main_window/editor_actions.h"
#include "app/stats_files/stats_file_actions.h"
#include "form_fixture.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/unit_names.h"
#include "test_registry.h"

using namespace qm::stats;
using Kind = RecordingMessages::Kind;

namespace {

constexpr int kMammothTank = 5;
constexpr int kApc = 15;

// The window opened over the sample game, its history window open, then three writes:
// the Mammoth Tank's Cost saved, the APC's Cost and Speed saved, and Default All.
struct HistoryFixture : FormFixture {
    HistoryFixture() {
        open();
        form->showHistory();
        window = form->historyWindow();
        if (!window)
            qFatal("the history window did not open");
    }
    void threeWrites() {
        shell::chooseUnit(control<UnitChooser>("ComboBox13"), kMammothTank);
        cost()->setValue(1234);
        form->Panel3Click();
        afterFirstSave = dir.gameBytes();
        shell::chooseUnit(control<UnitChooser>("ComboBox13"), kApc);
        apcCostBefore = cost()->text();
        cost()->setValue(555);
        control<NumericControl>("SpinEdit12")->setValue(9);
        form->Panel3Click();
        afterSecondSave = dir.gameBytes();
        messages.answers = {true};
        form->Button3Click();
        messages.clear();
    }
    NumericControl* cost() const { return control<NumericControl>("SpinEdit11"); }
    HistoryModel& model() const { return window->model(); }
    QString text(int row, int column, const QModelIndex& parent = {}) const {
        return model().index(row, column, parent).data().toString();
    }
    QPushButton* button(const QString& name) const { return window->findChild<QPushButton*>(name); }
    QString historyPath() const { return QString::fromStdString(form->document().historyPath()); }

    HistoryWindow* window = nullptr;
    QByteArray afterFirstSave;
    QByteArray afterSecondSave;
    QString apcCostBefore;
};

// How far the cell's most distinct pixel is from its background, as the view draws it now:
// the contrast of its text.
int textContrast(QTreeView& view, const QModelIndex& index) {
    const QImage shot = view.viewport()->grab().toImage();
    const QRect cell = view.visualRect(index).intersected(shot.rect());
    const QColor background = shot.pixelColor(cell.topLeft() + QPoint(1, 1));
    int most = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            most = std::max(most, std::abs(pixel.red() - background.red()) +
                                      std::abs(pixel.green() - background.green()) +
                                      std::abs(pixel.blue() - background.blue()));
        }
    return most;
}

// The cells of entries and their fields whose text the view does not show in full, each
// with the room it needs and the room it has.
QStringList cellsNotInFull(QTreeView& view) {
    const QFontMetrics metrics(view.font());
    // The margin a style draws beside an item's text, on either side.
    const int margins =
        2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    QStringList cut;
    const QAbstractItemModel& model = *view.model();
    const auto check = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent); ++row)
            for (int column = 0; column < model.columnCount(parent); ++column) {
                const QModelIndex cell = model.index(row, column, parent);
                const QRect place = view.visualRect(cell);
                const QString text = cell.data().toString();
                const QRect needed = metrics.boundingRect(
                    QRect(0, 0, place.width() - margins, 10000), Qt::TextWordWrap, text);
                if (place.right() > view.viewport()->width() || needed.height() > place.height())
                    cut << QString("\"%1\": %2x%3 in %4x%5 at %6")
                               .arg(text)
                               .arg(needed.width())
                               .arg(needed.height())
                               .arg(place.width())
                               .arg(place.height())
                               .arg(place.x());
            }
    };
    check({});
    for (int row = 0; row < model.rowCount(); ++row)
        check(model.index(row, 0));
    return cut;
}

} // namespace

class HistoryWindowTest : public QObject {
    Q_OBJECT
private slots:
    // What became of an entry cut short, or cut off in the history, after its fields.
    void theChangesColumnSaysWhatBecameOfAnEntryCutShort() {
        using qm::history::Settling;
        const qm::statsfile::Change change{
            {&kVehicles, kMammothTank, *qm::statsfile::fieldNamed(kVehicles, "Cost")}, 2000, 1234};
        qm::history::Entry entry;
        entry.changes = {change, change};
        entry.fieldCount = 2;
        std::vector<qm::history::Entry> entries(5, entry);
        entries[0].inPart = true;
        entries[1].written = entries[1].confirmed = true;
        entries[1].settling = Settling::Finished;
        entries[2].confirmed = true;
        entries[2].settling = Settling::RolledBack;
        entries[3].written = entries[3].cutOff = true;
        entries[3].changes = {change};
        entries[4].cutOff = true;
        entries[4].changes = {change};
        HistoryModel model;
        model.setHistory({.entries = entries, .problems = {}, .firstKept = 1});
        const auto changes = [&](int row) {
            return model.index(row, HistoryModel::Changes).data().toString();
        };
        QCOMPARE(changes(0), QString("2 fields in 1 unit; cut short, in the file in part"));
        QCOMPARE(changes(1), QString("2 fields in 1 unit; cut short, finished"));
        QCOMPARE(changes(2), QString("2 fields in 1 unit; cut short, rolled back"));
        QCOMPARE(changes(3),
                 QString("1 field in 1 unit; cut off in the history: 1 of its 2 fields"));
        QCOMPARE(changes(4), QString("1 field in 1 unit; not written"));
    }

    // "History..." ends the page menu, after a separator, and opens one window only.
    void thePageMenuOpensOneWindow() {
        FormFixture f;
        f.open();
        auto menu = f.form->actions().pageMenu(kVehicles);
        const QList<QAction*> actions = menu->actions();
        QVERIFY(actions.size() >= 2);
        QCOMPARE(actions.back()->text(), QString("&History..."));
        QVERIFY(actions[actions.size() - 2]->isSeparator());
        actions.back()->trigger();
        actions.back()->trigger();
        QCOMPARE(f.form->findChildren<HistoryWindow*>().size(), 1);
        QVERIFY(f.form->historyWindow()->isVisible());
        QVERIFY(f.form->findChild<QTreeView*>("HistoryView"));
    }

    // Beside the main window where the screen has room, and on the screen where it has
    // not, its buttons included.
    void opensBesideTheMainWindowOnTheScreen_data() {
        QTest::addColumn<int>("spare"); // room on the screen right of the window beside
        QTest::newRow("room beside") << 20;
        QTest::newRow("too little room") << -200;
    }
    void opensBesideTheMainWindowOnTheScreen() {
        QFETCH(int, spare);
        FormFixture f;
        f.open();
        const QRect room = f.form->screen()->availableGeometry();
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        f.form->showHistory();
        HistoryWindow* window = f.form->historyWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Small enough for both windows side by side on the screen.
        window->resize(room.width() / 3, room.height() / 3);
        const int width = window->frameGeometry().width();
        window->close();
        f.form->move(room.right() + 1 - spare - width - 8 - f.form->frameGeometry().width(),
                     room.top());
        f.form->showHistory();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QRect frame = window->frameGeometry();
        const QRect main = f.form->frameGeometry();
        const auto where = [&] {
            return QString("%1,%2 %3x%4 beside %5,%6 %7x%8 on a screen of %9x%10")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .arg(main.x())
                .arg(main.y())
                .arg(main.width())
                .arg(main.height())
                .arg(room.width())
                .arg(room.height());
        };
        QVERIFY2(room.contains(frame), qPrintable(where()));
        QCOMPARE(frame.top(), main.top());
        if (spare > 0)
            QVERIFY2(frame.left() > main.right(), qPrintable(where()));
        else
            QCOMPARE(frame.right(), room.right());
    }

    // The model follows every write, checked by Qt's model tester throughout: the
    // entries newest last, each with its fields as child rows.
    void theModelShowsEveryWrite() {
        HistoryFixture f;
        QAbstractItemModelTester checks(&f.model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(f.model().rowCount(), 0);
        f.threeWrites();
        QCOMPARE(f.model().rowCount(), 3);
        QCOMPARE(f.model().columnCount(), int(HistoryModel::ColumnCount));
        QCOMPARE(f.text(0, HistoryModel::Number), QString("#1"));
        QCOMPARE(f.text(0, HistoryModel::Program), QString("quartermaster"));
        QCOMPARE(f.text(0, HistoryModel::Action), QString("SAVE of \"Vehicles: Mammoth Tank\""));
        QCOMPARE(f.text(1, HistoryModel::Action), QString("SAVE of \"Vehicles: APC\""));
        QCOMPARE(f.text(2, HistoryModel::Action), QString("Default All"));
        QVERIFY(!f.text(0, HistoryModel::Time).isEmpty());

        const QModelIndex first = f.model().index(0, 0);
        QCOMPARE(f.model().rowCount(first), 1);
        QCOMPARE(f.text(0, HistoryModel::Action, first), QString("Vehicles: Mammoth Tank, Cost"));
        QCOMPARE(f.text(0, HistoryModel::Changes, first), QString("2000 → 1234"));
        const QModelIndex second = f.model().index(1, 0);
        QCOMPARE(f.model().rowCount(second), 2);
        QCOMPARE(f.model().parent(f.model().index(1, 2, second)), second);
        QCOMPARE(f.text(1, HistoryModel::Changes), QString("2 fields in 1 unit"));
        // Default All took back both writes' fields.
        QCOMPARE(f.model().rowCount(f.model().index(2, 0)), 3);
    }

    // Undo twice from the window takes back Default All and the second SAVE; Redo takes
    // back the second undo; the entries say what each undo did.
    void undoAndRedoFromTheWindow() {
        HistoryFixture f;
        f.threeWrites();
        f.button("UndoButton")->click();
        f.button("UndoButton")->click();
        QCOMPARE(f.dir.gameBytes(), f.afterFirstSave);
        QCOMPARE(f.model().rowCount(), 5);
        QCOMPARE(f.text(3, HistoryModel::Action), QString("undo of #3"));
        QCOMPARE(f.text(4, HistoryModel::Action), QString("undo of #2"));
        QVERIFY(f.text(1, HistoryModel::Changes).endsWith("undone by #5"));
        // The page shows the file's value of the unit in view.
        QCOMPARE(f.cost()->text(), f.apcCostBefore);
        f.button("RedoButton")->click();
        QCOMPARE(f.dir.gameBytes(), f.afterSecondSave);
        QCOMPARE(f.text(5, HistoryModel::Action), QString("redo of #2"));
        QCOMPARE(f.cost()->text(), QString("555"));
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
    }

    // "Undo this change" takes back the chosen entry only, where the file still holds it.
    void undoThisChangeTakesBackTheChosenEntry() {
        HistoryFixture f;
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        f.cost()->setValue(1234);
        f.form->Panel3Click();
        const QByteArray beforeSecond = f.dir.gameBytes();
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kApc);
        f.cost()->setValue(555);
        f.form->Panel3Click();
        f.messages.clear();
        QVERIFY(!f.button("UndoThisButton")->isEnabled());
        f.window->view().setCurrentIndex(f.model().index(0, 0));
        QVERIFY(f.button("UndoThisButton")->isEnabled());
        f.button("UndoThisButton")->click();
        // The first SAVE's Cost is back at 2000; the APC's stays.
        QCOMPARE(f.dir.wordAt(
                     kVehicles.row(kMammothTank)[*qm::statsfile::fieldNamed(kVehicles, "Cost")]),
                 2000);
        QCOMPARE(f.dir.wordAt(kVehicles.row(kApc)[*qm::statsfile::fieldNamed(kVehicles, "Cost")]),
                 555);
        QVERIFY(f.dir.gameBytes() != beforeSecond);
        QCOMPARE(f.text(2, HistoryModel::Action), QString("undo of #1"));
        // The chosen entry stays chosen, and is undone now.
        QCOMPARE(f.model().entryAt(f.window->view().currentIndex())->number, 1);
        QVERIFY(!f.button("UndoThisButton")->isEnabled());
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
    }

    // An undo shows in the window as it is done, however it was asked for: the entry it
    // took back says "undone by #N", to a screen reader in every cell, and is drawn greyed,
    // chosen or not; a redo takes all of that back at once.
    void marksAnUndoAndARedoAtOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Undo") << "Undo";
        QTest::newRow("Undo this change") << "Undo this change";
        QTest::newRow("the document's undo") << "document"; // the main window's keys
    }
    void marksAnUndoAndARedoAtOnce() {
        QFETCH(QString, how);
        HistoryFixture f;
        f.threeWrites();
        QTreeView& view = f.window->view();
        QVERIFY(QTest::qWaitForWindowExposed(f.window));
        const QModelIndex defaultAll = f.model().index(2, HistoryModel::Action);
        const QModelIndex secondSave = f.model().index(1, HistoryModel::Action);
        view.setCurrentIndex(secondSave);
        const int written = textContrast(view, secondSave);
        view.setCurrentIndex(defaultAll);
        QCOMPARE(textContrast(view, defaultAll), written);
        if (how == "Undo")
            f.button("UndoButton")->click();
        else if (how == "Undo this change")
            f.button("UndoThisButton")->click();
        else
            f.form->document().undo();
        QCOMPARE(f.model().rowCount(), 4);
        const QModelIndex undone = f.model().index(2, HistoryModel::Action);
        QVERIFY2(f.text(2, HistoryModel::Changes).endsWith("; undone by #4"),
                 qPrintable(f.text(2, HistoryModel::Changes)));
        for (int column = 0; column < HistoryModel::ColumnCount; ++column)
            QCOMPARE(f.model().index(2, column).data(Qt::AccessibleDescriptionRole).toString(),
                     QString("undone by #4"));
        QVERIFY(undone.data(Qt::ForegroundRole).isValid());
        view.setCurrentIndex(undone);
        QCOMPARE(f.model().entryAt(view.currentIndex())->number, 3);
        const int greyed = textContrast(view, undone);
        QVERIFY2(greyed * 4 < written * 3,
                 qPrintable(QString("%1 of %2").arg(greyed).arg(written)));

        f.button("RedoButton")->click();
        QCOMPARE(f.model().rowCount(), 5);
        QCOMPARE(f.text(2, HistoryModel::Changes), QString("3 fields in 2 units"));
        QVERIFY(!f.model().index(2, 0).data(Qt::AccessibleDescriptionRole).isValid());
        QVERIFY(!f.model().index(2, 0).data(Qt::ForegroundRole).isValid());
        view.setCurrentIndex(f.model().index(2, HistoryModel::Action));
        QCOMPARE(textContrast(view, f.model().index(2, HistoryModel::Action)), written);
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
    }

    // Every cell reads in full in the window as it opens, with no scrolling across: the long
    // ones wrap, and wrap again when the window is made narrower.
    void everyColumnReadsWithoutScrollingAcross() {
        HistoryFixture f;
        f.threeWrites();
        const QString statsFile = f.dir.path() + "/a stats file with a long name for a friend.ini";
        shell::writeFile(statsFile, "[Vehicles: Mammoth Tank]\nCost = 1500\n");
        f.messages.answers = {true};
        f.form->statsFiles().importStatsFile(statsFile);
        f.window->undo();
        QCOMPARE(f.model().rowCount(), 5);
        QTreeView& view = f.window->view();
        QVERIFY(QTest::qWaitForWindowExposed(f.window));
        for (const int width : {f.window->width(), f.window->width() * 3 / 4}) {
            f.window->resize(width, f.window->height());
            QTRY_COMPARE(cellsNotInFull(view), QStringList());
            QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
        }
    }

    // From the entries the keys go to each button in turn, the last one Close, which
    // closes the window.
    void theKeysReachEveryButtonAndClose() {
        HistoryFixture f;
        f.threeWrites();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QTreeView& view = f.window->view();
        view.setFocus();
        view.setCurrentIndex(f.model().index(0, 0));
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(f.model().entryAt(view.currentIndex())->number, 3);
        QStringList reached;
        for (int step = 0; step < 4; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(reached,
                 QStringList({"UndoButton", "RedoButton", "UndoThisButton", "CloseButton"}));
        QCOMPARE(f.button("CloseButton")->text(), QString("&Close"));
        QTest::keyClick(f.button("CloseButton"), Qt::Key_Space);
        QVERIFY(!f.window->isVisible());
    }

    // Ctrl+Z and Ctrl+Shift+Z in the window undo and redo.
    void keysUndoAndRedo() {
        HistoryFixture f;
        f.threeWrites();
        const QByteArray afterDefaultAll = f.dir.gameBytes();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window));
        QTest::keyClick(f.window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.dir.gameBytes(), f.afterSecondSave);
        QTest::keyClick(f.window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f.dir.gameBytes(), afterDefaultAll);
    }

    // Another program's entry, and a damaged line, show as soon as the file changes; the
    // damage is named once, in the label.
    void followsTheFileOnDisk() {
        HistoryFixture f;
        f.threeWrites();
        QLabel* problems = f.window->findChild<QLabel*>("HistoryProblems");
        QVERIFY(problems->isHidden());
        QFile history(f.historyPath());
        QVERIFY(history.open(QIODevice::Append));
        history.write("\n#4 2026-12-17 22:03:11 +01:00 quartermaster-cli: import of mod.ini "
                      "(1 field)\n[Vehicles: APC]\nCost = oops\n");
        history.close();
        QTRY_COMPARE(f.model().rowCount(), 4);
        QCOMPARE(f.text(3, HistoryModel::Program), QString("quartermaster-cli"));
        QTRY_VERIFY(!problems->isHidden());
        QVERIFY2(problems->text().contains("#4"), qPrintable(problems->text()));
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
    }
};

QM_REGISTER_TEST(HistoryWindowTest);
#include "history_window_test.moc"
