// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/history_window/history_model.h"
#include "app/history_window/history_window.h"
#include "app/main_window/editor_actions.h"
#include "app/shell/qt_text.h"
#include "gamefile/file_lock.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/unit_names.h"
#include "temp_dir.h"
#include "test_registry.h"
#include "units_table_fixture.h"

using namespace shell;
using qm::stats::kVehicles;

namespace {

constexpr int kMammothTank = 5;
constexpr int kOtherCost = 4321;

std::size_t costField() {
    return *qm::statsfile::fieldNamed(kVehicles, "Cost");
}
qint64 mammothTankCost() {
    return kVehicles.row(kMammothTank)[costField()];
}

int wordIn(const QString& path, qint64 offset) {
    const QByteArray bytes = fileBytes(path);
    return static_cast<std::uint8_t>(bytes[offset]) |
           (static_cast<std::uint8_t>(bytes[offset + 1]) << 8);
}

// The editor on the sample game with the Mammoth Tank on its Vehicles page and that page's
// table open, and another game's folder beside it: the same game with its own Mammoth
// Tank's cost, no backup and no history yet.
struct TwoGames {
    TwoGames() : other(toQString(otherDir.path())) {
        const QString otherGame = other + "/vantor95.exe";
        if (!QFile::copy(f.dir.gamePath(), otherGame))
            qFatal("cannot copy the game");
        QFile game(otherGame);
        if (!game.open(QIODevice::ReadWrite) || !game.seek(mammothTankCost()) ||
            game.write(QByteArray("\xe1\x10", 2)) != 2) // 4321, low byte first
            qFatal("cannot write the other game");
        game.close();
        f.open();
        f.form->showPage(kVehicles);
        chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        f.form->showUnitsTable(kVehicles);
        table = f.form->unitsTable(kVehicles);
        f.messages.clear();
    }
    static QString toQString(const std::filesystem::path& path) {
        return QString::fromStdString(qmtest::apiPath(path));
    }
    NumericControl* cost() const {
        return f.control<NumericControl>(::toQString(kVehicles.fields[costField()].controls[0]));
    }
    // The Mammoth Tank's Cost cell, at Cost's column (the page's reading order).
    QModelIndex tableCostCell() const {
        return table->model().index(kMammothTank, table->model().columnOf(int(costField())));
    }
    QString tableCost() const { return tableCostCell().data().toString(); }
    void openOther() {
        f.messages.folders = {other};
        f.form->actions().action(EditorActions::Id::OpenFolder)->trigger();
    }
    bool workingInOther() const {
        return QDir(QDir::currentPath()).canonicalPath() == QDir(other).canonicalPath();
    }

    qmtest::TempDir otherDir; // goes after the window that may hold its game
    FormFixture f;
    QString other;
    UnitsTableWindow* table = nullptr;
};

} // namespace

class GameFolderTest : public QObject {
    Q_OBJECT
private slots:
    // The other game is opened as Open opens a game (its backup made, the success message,
    // the lock), and the page, the table and the History window show it; the first game
    // keeps what was written to it.
    void everyViewFollowsTheOtherGame() {
        TwoGames g;
        g.cost()->setValue(1500);
        g.f.form->Panel3Click();
        g.f.form->showHistory();
        HistoryWindow* history = g.f.form->historyWindow();
        QCOMPARE(history->model().rowCount(), 1);
        const QString first = QDir::currentPath();
        g.f.messages.clear();

        g.openOther();
        QCOMPARE(transcript(g.f.messages),
                 QStringList(
                     {said(Kind::FolderDialog, "Open game folder"), said(Kind::Message, kOpened)}));
        QCOMPARE(g.f.messages.folderDialogStart, first);
        QVERIFY(g.workingInOther());
        QVERIFY(g.f.form->document().isOpen());
        // The other game under the editor's lock, the first one let go.
        QVERIFY_THROWS_EXCEPTION(qm::FileInUse,
                                 qm::ExclusiveUse((g.other + "/vantor95.exe").toStdString()));
        { const qm::ExclusiveUse firstLetGo((first + "/vantor95.exe").toStdString()); }
        QCOMPARE(fileBytes(g.other + "/default.dat"), fileBytes(g.other + "/vantor95.exe"));
        QCOMPARE(g.cost()->text(), QString::number(kOtherCost));
        QCOMPARE(g.tableCost(), QString::number(kOtherCost));
        QCOMPARE(history->model().rowCount(), 0);
        QVERIFY(!g.f.form->actions().action(EditorActions::Id::Undo)->isEnabled());

        // Writes go to the other game now.
        g.cost()->setValue(1600);
        g.f.form->Panel3Click();
        QCOMPARE(wordIn(g.other + "/vantor95.exe", mammothTankCost()), 1600);
        QCOMPARE(wordIn(first + "/vantor95.exe", mammothTankCost()), 1500);
        QCOMPARE(history->model().rowCount(), 1);
    }

    // Values typed and not saved, on a page or in a table, are asked about first; the
    // question's last choice keeps everything as it was.
    void editsNotSavedAreAskedAbout_data() {
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("firstGameCost"); // the first game's Mammoth Tank's cost after
        QTest::newRow("page, cancelled") << false << 1 << false << 2000;
        QTest::newRow("page, dropped") << false << 0 << true << 2000;
        QTest::newRow("table, cancelled") << true << 2 << false << 2000;
        QTest::newRow("table, discarded") << true << 1 << true << 2000;
        QTest::newRow("table, saved") << true << 0 << true << 777;
    }
    void editsNotSavedAreAskedAbout() {
        QFETCH(bool, inTable);
        QFETCH(int, choice);
        QFETCH(bool, opened);
        QFETCH(int, firstGameCost);
        TwoGames g;
        const QString firstGame = g.f.dir.gamePath();
        QCOMPARE(wordIn(firstGame, mammothTankCost()), 2000);
        if (inTable)
            QVERIFY(g.table->model().setData(g.tableCostCell(), 777));
        else
            g.cost()->setValue(777);
        g.f.messages.choices = {choice};
        g.f.messages.answers = {true}; // the table's Save asks
        g.openOther();

        const QStringList asked = g.f.messages.texts(Kind::Choice);
        QCOMPARE(asked.size(), 1);
        if (inTable)
            QVERIFY2(asked[0].contains("in the table of Vehicles before another game folder is "
                                       "opened?"),
                     qPrintable(asked[0]));
        else
            QVERIFY2(asked[0].contains("Vehicles: Mammoth Tank (Cost)"), qPrintable(asked[0]));
        QCOMPARE(g.workingInOther(), opened);
        QCOMPARE(g.f.messages.texts(Kind::Message).contains(kOpened), opened);
        QCOMPARE(wordIn(firstGame, mammothTankCost()), firstGameCost);
        const QString shown = QString::number(opened ? kOtherCost : 777);
        QCOMPARE(inTable ? g.tableCost() : g.cost()->text(), shown);
        QVERIFY(g.f.form->document().isOpen());
    }

    // A folder without the game, or none chosen: the editor stays with its game.
    void stayingWithTheGame_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("a folder without the game") << true;
        QTest::newRow("the dialog cancelled") << false;
    }
    void stayingWithTheGame() {
        QFETCH(bool, chosen);
        TwoGames g;
        QVERIFY(QFile::remove(g.other + "/vantor95.exe"));
        if (chosen) {
            g.openOther();
        } else {
            g.f.form->actions().action(EditorActions::Id::OpenFolder)->trigger();
        }
        QStringList expected{said(Kind::FolderDialog, "Open game folder")};
        if (chosen)
            expected << said(Kind::ErrorBox, "There is no vantor95.exe in " +
                                                 QDir::toNativeSeparators(g.other) +
                                                 "; the editor stays with the game it has open.");
        QCOMPARE(transcript(g.f.messages), expected);
        QVERIFY(!g.workingInOther());
        QVERIFY(g.f.form->document().isOpen());
        QCOMPARE(g.cost()->text(), QString("2000"));
    }
};

QM_REGISTER_TEST(GameFolderTest);
#include "game_folder_test.moc"
