// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer of the game file goes through the game document, and every view of the
// file follows it: the pages take the file's new values but keep what the player typed,
// the tables keep their edits, and where both changed one field the player is asked.
#include <QFile>
#include <QTest>
#include <filesystem>

#include "app/stats_files/stats_file_actions.h"
#include "app/widgets/save_panel.h"
#include "gamefile/platform.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "test_registry.h"
#include "unit_page_checks.h"
#include "units_table_fixture.h"

using namespace qm::stats;
using Kind = RecordingMessages::Kind;
using Step = qm::os::Step;

namespace {

constexpr int kMammothTank = 5;
constexpr int kApc = 15;

enum class Writer { Save, DefaultAll, Import, TableSave };

// The Vehicles page showing the Mammoth Tank with a Speed typed and not saved, and the
// Vehicles table with an edit of the APC's Cost not saved.
struct TwoViews : TableFixture {
    TwoViews() : TableFixture(kVehicles) {}

    void showMammothTank() {
        shell::chooseUnit(control<UnitChooser>("ComboBox13"), kMammothTank);
        unit_page::putText(speed(), "33"); // typed, not saved
        QVERIFY(model().setData(cell(kApc, "Cost"), 555));
        messages.clear();
    }
    NumericControl* speed() const { return control<NumericControl>("SpinEdit12"); }
    NumericControl* cost() const { return control<NumericControl>("SpinEdit11"); }
    QString tableCost(int unit) const { return cell(unit, "Cost").data().toString(); }

    void import(const QByteArray& text) {
        QFile mod(dir.path() + "/mod.ini");
        QVERIFY(mod.open(QIODevice::WriteOnly));
        mod.write(text);
        mod.close();
        messages.answers.prepend(true);
        form->statsFiles().importStatsFile(mod.fileName());
    }
};

} // namespace

class GameDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { qm::os::clearFaults(); }

    // Each writer sets the Mammoth Tank's Cost to 1234 (Default All back to the original
    // 2000 over a file where it was 1234); with `conflict`, it also changes a field that
    // a view holds unsaved, which that view asks about and, answered by default, keeps.
    void everyViewFollowsEveryWriter_data() {
        QTest::addColumn<int>("writer");
        QTest::addColumn<bool>("conflict");
        QTest::addColumn<QString>("pageCost");
        QTest::addColumn<QString>("tableCost");
        QTest::addColumn<int>("asked");
        // clang-format off
        QTest::newRow("SAVE") << int(Writer::Save) << false << "1234" << "1234" << 0;
        QTest::newRow("SAVE over a table edit") << int(Writer::Save) << true << "1234" << "999" << 1;
        QTest::newRow("import") << int(Writer::Import) << false << "1234" << "1234" << 0;
        QTest::newRow("import over typing") << int(Writer::Import) << true << "1234" << "1234" << 2;
        QTest::newRow("table Save") << int(Writer::TableSave) << false << "1234" << "1234" << 0;
        QTest::newRow("table Save over typing") << int(Writer::TableSave) << true << "1234" << "1234" << 1;
        // The pages keep showing what they showed; the table shows the file.
        QTest::newRow("Default All") << int(Writer::DefaultAll) << false << "1234" << "2000" << 0;
        QTest::newRow("Default All over a table edit") << int(Writer::DefaultAll) << true << "1234" << "999" << 1;
        // clang-format on
    }
    void everyViewFollowsEveryWriter() {
        QFETCH(int, writer);
        QFETCH(bool, conflict);
        QFETCH(QString, pageCost);
        QFETCH(QString, tableCost);
        QFETCH(int, asked);
        TwoViews f;
        const qint64 costAt = f.offsetOf(kMammothTank, "Cost");
        if (Writer(writer) == Writer::DefaultAll) {
            // Another program's change, which the table is shown.
            f.dir.setBytesAt(costAt, {1234 & 0xFF, 1234 >> 8});
            f.table->fileChanged();
        }
        f.showMammothTank();
        if (conflict && (Writer(writer) == Writer::Save || Writer(writer) == Writer::DefaultAll))
            QVERIFY(f.model().setData(f.cell(kMammothTank, "Cost"), 999));

        switch (Writer(writer)) {
        case Writer::Save:
            f.cost()->setValue(1234);
            f.form->Panel3Click();
            QCOMPARE(f.messages.texts(Kind::Message), QStringList{"Vehicle Data Saved"});
            break;
        case Writer::DefaultAll:
            f.messages.answers = {true};
            f.form->Button3Click();
            QCOMPARE(f.dir.wordAt(costAt), 2000);
            break;
        case Writer::Import:
            f.import(conflict ? "[Vehicles: Mammoth Tank]\nCost = 1234\nSpeed = 44\n"
                                "[Vehicles: APC]\nCost = 666\n"
                              : "[Vehicles: Mammoth Tank]\nCost = 1234\n");
            break;
        case Writer::TableSave:
            QVERIFY(f.model().setData(f.cell(kMammothTank, "Cost"), 1234));
            if (conflict)
                QVERIFY(f.model().setData(f.cell(kMammothTank, "Speed"), 44));
            f.messages.answers = {true};
            QVERIFY(f.table->save());
            break;
        }
        if (Writer(writer) != Writer::DefaultAll)
            QCOMPARE(f.dir.wordAt(costAt), 1234);
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
        QCOMPARE(f.messages.texts(Kind::Choice).size(), asked);

        QCOMPARE(f.cost()->text(), pageCost);
        // What the player typed and was asked about is kept.
        QCOMPARE(f.speed()->text(), QString("33"));
        QCOMPARE(f.tableCost(kMammothTank), tableCost);
        if (Writer(writer) != Writer::TableSave) {
            QCOMPARE(f.tableCost(kApc), QString("555"));
            QVERIFY(f.model().isEdited(kApc, f.fieldIndex("Cost")));
        }
        // The page counts only the Speed as not saved, unless SAVE just wrote it.
        auto* panel = f.control<SavePanel>("Panel3");
        QCOMPARE(panel->accessibleDescription(),
                 Writer(writer) == Writer::Save ? QString() : QString("Unsaved: Speed"));
    }

    // Answered the other way, the question gives the page the file's value.
    void aConflictCanTakeTheFilesValue() {
        TwoViews f;
        f.showMammothTank();
        f.messages.choices = {0, 0};
        f.import("[Vehicles: Mammoth Tank]\nSpeed = 44\n[Vehicles: APC]\nCost = 666\n");
        const QStringList asked = f.messages.texts(Kind::Choice);
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.front(),
                 QString("The game file's Speed of Vehicles: Mammoth Tank is now 44, while this "
                         "page shows 33, not saved yet.\n\nTake the file's value, or keep "
                         "yours?"));
        QCOMPARE(asked.back(),
                 QString("The game file's Cost of Vehicles: APC is now 666, while this table "
                         "holds your unsaved 555.\n\nTake the file's value, or keep yours?"));
        QCOMPARE(f.speed()->text(), QString("44"));
        QCOMPARE(f.tableCost(kApc), QString("666"));
        QVERIFY(!f.model().hasEdits());
        QCOMPARE(f.control<SavePanel>("Panel3")->accessibleDescription(), QString());
    }

    // The player's scene: a Cost typed, another unit imported, then another field of the
    // same unit; the Cost is still there, and SAVE writes all three.
    void typingSurvivesTwoImportsAndIsSaved() {
        TwoViews f;
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        unit_page::putText(f.cost(), "2500");
        auto* panel = f.control<SavePanel>("Panel3");
        QCOMPARE(panel->accessibleDescription(), QString("Unsaved: Cost"));
        QVERIFY(panel->toolTip().endsWith("\nUnsaved: Cost"));
        f.import("[Vehicles: APC]\nCost = 321\n");
        f.import("[Vehicles: Mammoth Tank]\nSight = 9\n");
        QCOMPARE(f.cost()->text(), QString("2500"));
        QCOMPARE(f.control<NumericControl>("SpinEdit23")->text(), QString("9"));
        QVERIFY(f.messages.texts(Kind::Choice).isEmpty());
        f.form->Panel3Click();
        QCOMPARE(f.dir.wordAt(f.offsetOf(kMammothTank, "Cost")), 2500);
        QCOMPARE(f.dir.bytesAt(f.offsetOf(kMammothTank, "Sight"), 1), QList<int>{9});
        QCOMPARE(f.dir.wordAt(f.offsetOf(kApc, "Cost")), 321);
        QCOMPARE(panel->accessibleDescription(), QString());
        QCOMPARE(panel->toolTip(), SavePanel::kToolTip);
    }

    // A write that fails part-way leaves every view showing the file as it now is: the
    // game file has a second name, so the bytes go into it run by run, and the second run
    // fails.
    void aWriteThatFailsPartWayLeavesTheViewsTrue() {
        TwoViews f;
        std::error_code error;
        std::filesystem::create_hard_link(f.dir.gamePath().toStdString(),
                                          (f.dir.path() + "/second-name.exe").toStdString(), error);
        QVERIFY2(!error, error.message().c_str());
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kApc);
        const QString apcSpeed = f.speed()->text();
        f.messages.clear();
        QVERIFY(f.model().setData(f.cell(kMammothTank, "Cost"), 1500));
        QVERIFY(f.model().setData(f.cell(kApc, "Speed"), 77));
        f.messages.answers = {true};
        shell::injectRewriteFault(f.dir, Step::Write, qm::kDiskFull, 2);
        QVERIFY(!f.table->save());
        const QStringList said = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.front().contains("may be partly changed; the backup default.dat holds"),
                 qPrintable(said.front()));
        // The first run (the Mammoth Tank's Cost) is in the file, the second is not.
        QCOMPARE(f.dir.wordAt(f.offsetOf(kMammothTank, "Cost")), 1500);
        QVERIFY(f.dir.bytesAt(f.offsetOf(kApc, "Speed"), 1) != QList<int>{77});
        // The table shows that Cost as the file's, and keeps the edit that is not in it.
        QVERIFY(!f.model().isEdited(kMammothTank, f.fieldIndex("Cost")));
        QCOMPARE(f.tableCost(kMammothTank), QString("1500"));
        QVERIFY(f.model().isEdited(kApc, f.fieldIndex("Speed")));
        QCOMPARE(f.speed()->text(), apcSpeed);
        QVERIFY(f.form->document().isOpen());
    }

    // The table's Save compares the file with what the table read: a field another
    // program changed since is not written over.
    void aTableSaveOverAFieldChangedSinceIsRefused() {
        TwoViews f;
        QVERIFY(f.model().setData(f.cell(kMammothTank, "Cost"), 1500));
        // Another program changes that Cost behind the editor's back.
        f.dir.setBytesAt(f.offsetOf(kMammothTank, "Cost"), {0x10, 0x02});
        const QByteArray before = f.dir.gameBytes();
        f.messages.answers = {true};
        QVERIFY(!f.table->save());
        QCOMPARE(f.dir.gameBytes(), before);
        const QStringList said = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(said.size(), 1);
        QCOMPARE(said.front(), QString("Another program changed the game file since the table "
                                       "read it; nothing was written."));
        QVERIFY(f.model().isEdited(kMammothTank, f.fieldIndex("Cost")));
    }

    // A default.dat of another size than the game file is no copy of it: it is named at
    // start and left as it is, and nothing takes values from it.
    void aBackupOfAnotherSizeIsNeverTrusted() {
        FormFixture f;
        QFile backup(f.dir.backupPath());
        QVERIFY(backup.open(QIODevice::WriteOnly | QIODevice::Truncate));
        backup.write("[Vehicles: Mammoth Tank]\nCost = 1\n");
        backup.close();
        const QByteArray game = f.dir.gameBytes();
        f.open();
        QCOMPARE(f.messages.texts(Kind::ErrorBox).size(), 1);
        QVERIFY2(f.messages.texts(Kind::ErrorBox).front().startsWith("default.dat has 34 bytes"),
                 qPrintable(f.messages.texts(Kind::ErrorBox).front()));
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        QVERIFY(!f.control<QWidget>("TabSheet3")->property("qmHasDefaults").toBool());
        f.messages.clear();

        f.messages.answers = {true};
        f.form->Button3Click();
        f.form->statsFiles().resetUnitToDefault(kVehicles);
        const QStringList said = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(said.size(), 2);
        for (const QString& text : said)
            QVERIFY2(text.startsWith("default.dat has 34 bytes"), qPrintable(text));
        QVERIFY(!f.messages.texts(Kind::Message).contains("Your values have been defaulted."));
        QCOMPARE(f.dir.gameBytes(), game);
        QCOMPARE(shell::fileBytes(f.dir.backupPath()).size(), 34);
    }
};

QM_REGISTER_TEST(GameDocumentTest);
#include "game_document_test.moc"
