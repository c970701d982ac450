// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What each export tells the player once it is done, and what it does when there is
// nothing to export or the file offered to import is the history.
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include "app/stats_files/stats_file_actions.h"
#include "app/units_table/units_chart.h"
#include "app/units_table/units_chart_pane.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "test_registry.h"
#include "units_table_fixture.h"

using namespace qm::stats;
using namespace shell;
using Kind = RecordingMessages::Kind;

namespace {

constexpr int kMammothTank = 5;
constexpr int kApc = 15;

qint64 offsetOf(const Category& category, const char* field, int unit) {
    return category.row(unit)[*qm::statsfile::fieldNamed(category, field)];
}

// The units a written stats file has sections of, read from the file itself.
int sectionsIn(const QString& path) {
    int sections = 0;
    for (const QByteArray& line : fileBytes(path).split('\n'))
        sections += line.startsWith('[');
    return sections;
}

} // namespace

class ExportMessagesTest : public QObject {
    Q_OBJECT
private slots:
    // Each export names the file it wrote, not its folder, and what went into it.
    void anExportSaysWhatItWrote_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("units"); // changed units, or units the chart is filtered to
        QTest::addColumn<QString>("said");
        QTest::newRow("stats file") << "stats file" << 0 << "Exported %1 units to %2.";
        QTest::newRow("changes, 1 unit")
            << "changes" << 1 << "Exported 1 field in 1 unit changed from default.dat to %2.";
        QTest::newRow("changes, 2 units")
            << "changes" << 2 << "Exported 3 fields in 2 units changed from default.dat to %2.";
        QTest::newRow("chart, 1 unit")
            << "chart" << 1 << "Saved the chart of 1 unit, Hit Points against Cost, to %2.";
        QTest::newRow("chart, every unit")
            << "chart" << 0 << "Saved the chart of %1 units, Hit Points against Cost, to %2.";
    }
    void anExportSaysWhatItWrote() {
        QFETCH(QString, kind);
        QFETCH(int, units);
        QFETCH(QString, said);
        TableFixture f(kVehicles);
        const QString name = kind == "chart" ? "for-a-friend.png" : "for-a-friend.ini";
        const QString path = f.dir.path() + "/" + name;
        f.messages.files = {path};
        int count = 0;
        if (kind == "stats file") {
            f.form->statsFiles().exportStatsFile();
            count = sectionsIn(path);
            QVERIFY(count > 1);
        } else if (kind == "changes") {
            f.dir.setBytesAt(offsetOf(kVehicles, "Speed", kMammothTank), {77});
            if (units == 2) {
                f.dir.setBytesAt(offsetOf(kVehicles, "Speed", kApc), {78});
                f.dir.setBytesAt(offsetOf(kVehicles, "Sight", kApc), {3});
            }
            f.form->statsFiles().exportChanges();
            QCOMPARE(sectionsIn(path), units);
        } else {
            if (units == 1)
                f.table->findChild<QLineEdit*>("UnitsFilter")->setText("Mammoth");
            UnitsChartPane& pane = f.table->chartPane();
            count = static_cast<int>(pane.chart().points().size());
            QVERIFY(units == 1 ? count == 1 : count > 1);
            pane.saveAsPng();
            QVERIFY(QFileInfo::exists(path));
        }
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
        QCOMPARE(f.messages.texts(Kind::Message),
                 QStringList(said.replace("%1", QString::number(count)).replace("%2", name)));
    }

    // With the game as default.dat has it, there is nothing to export: the player is told
    // so before being asked for a name, and no file is written.
    void anEmptyExportOfChangesWritesNothing() {
        FormFixture f;
        f.open();
        f.messages.clear();
        const QString path = f.dir.path() + "/changes.ini";
        f.messages.files = {path};
        f.form->statsFiles().exportChanges();
        QCOMPARE(f.messages.texts(Kind::Message),
                 QStringList("Nothing differs from default.dat; no file was written."));
        QCOMPARE(f.messages.texts(Kind::FileDialog), QStringList());
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
        QVERIFY(!QFileInfo::exists(path));
    }

    // The history beside a game reads almost as a stats file would; imported, it would
    // write an entry's values back. It is refused by its name, from the dialog or a drop,
    // this game's or another's, and the player is pointed to the History window.
    void theHistoryIsRefusedAsAnImport_data() {
        QTest::addColumn<bool>("thisGames");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("this game's, chosen") << true << false;
        QTest::newRow("this game's, dropped") << true << true;
        QTest::newRow("another game's, chosen") << false << false;
    }
    void theHistoryIsRefusedAsAnImport() {
        QFETCH(bool, thisGames);
        QFETCH(bool, dropped);
        FormFixture f;
        f.open();
        QString history = QString::fromStdString(f.form->document().historyPath());
        if (thisGames) {
            // One SAVE and its undo: the undo's section holds the old values.
            shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
            f.control<NumericControl>("SpinEdit11")->setValue(1234);
            f.form->Panel3Click();
            f.form->document().undo();
            QVERIFY(QFileInfo::exists(history));
        } else {
            QVERIFY(QDir(f.dir.path()).mkdir("other"));
            history = f.dir.path() + "/other/quartermaster-history.txt";
            writeFile(history, "#1 2026-12-17 22:03:11 +01:00 quartermaster: SAVE of "
                               "\"Vehicles: Mammoth Tank\" (1 field)\n"
                               "[Vehicles: Mammoth Tank]\nCost = 1500 ; was 2000\n");
        }
        const QByteArray before = f.dir.gameBytes();
        f.messages.clear();
        f.messages.answers = {true};
        if (dropped) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(history)});
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            f.form->statsFiles().drop(drop);
            QTRY_VERIFY(!f.messages.shown.isEmpty());
        } else {
            f.messages.files = {history};
            f.form->statsFiles().importStatsFile();
        }
        const QStringList errors = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(errors, QStringList("quartermaster-history.txt is the history of the game file's "
                                     "writes, not a stats file; nothing was written. To see its "
                                     "entries or undo one, open History... in the View menu."));
        QCOMPARE(f.messages.texts(Kind::Confirmation), QStringList());
        QVERIFY(f.dir.gameBytes() == before);
    }
};

QM_REGISTER_TEST(ExportMessagesTest);
#include "export_messages_test.moc"
