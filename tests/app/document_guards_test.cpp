// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the views cannot do to a write of the game document: make it count as failed by
// failing in their reaction to it, or start a second write from a question the first one
// asked. And what the windows cannot outlive: the editor closed with a units table and the
// History window open leaves the document, which main() owns, with no view to tell.
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>
#include <utility>

#include "app/history_window/history_window.h"
#include "app/stats_files/stats_file_actions.h"
#include "app/widgets/save_panel.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/unit_names.h"
#include "test_registry.h"
#include "unit_page_checks.h"
#include "units_table_fixture.h"

using namespace qm::stats;
using Kind = RecordingMessages::Kind;
using Step = qm::os::Step;

namespace {

constexpr int kMammothTank = 5;

// The Vehicles page showing the Mammoth Tank with a Speed typed and not saved, beside the
// Vehicles table.
struct PageAndTable : TableFixture {
    PageAndTable() : TableFixture(kVehicles) {
        shell::chooseUnit(control<UnitChooser>("ComboBox13"), kMammothTank);
        unit_page::putText(speed(), "33");
        messages.clear();
    }
    NumericControl* speed() const { return control<NumericControl>("SpinEdit12"); }
    NumericControl* cost() const { return control<NumericControl>("SpinEdit11"); }
    qint64 speedAt() const { return offsetOf(kMammothTank, "Speed"); }
    qint64 costAt() const { return offsetOf(kMammothTank, "Cost"); }
    std::size_t historyEntries() const { return form->document().history().entries.size(); }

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

class DocumentGuardsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { qm::os::clearFaults(); }

    // The table saves the Mammoth Tank's Cost; the page, which shows that unit, reads the
    // file's new values, and that read fails. The page says so once; the write is done:
    // the table takes its edit as saved and says what it changed.
    void aFailureInAPagesReactionLeavesTheWriteDone() {
        PageAndTable f;
        QVERIFY(f.model().setData(f.cell(kMammothTank, "Cost"), 1500));
        f.messages.answers = {true};
        // Once the new file has the game's name, the history marks the write done (its
        // look at its own file comes first), then the page's look at the game file fails.
        qm::os::injectAction(Step::RenameReplace, [] {
            qm::os::injectFault(Step::NamesOpenFile, qm::unmappedOsError(5), 2);
        });
        QVERIFY(f.table->save());
        QCOMPARE(f.dir.wordAt(f.costAt()), 1500);
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList{"I/O error 5."});
        QCOMPARE(f.messages.texts(Kind::Message), QStringList{"Changed 1 field in 1 unit."});
        QVERIFY(!f.model().hasEdits());
        QCOMPARE(f.cell(kMammothTank, "Cost").data().toString(), QString("1500"));
        QVERIFY(f.form->document().isOpen());
    }

    // A view that lets a failure escape its reaction: the document shows it once, and the
    // write it followed is done and confirmed, a page's SAVE as a table's Save.
    void aFailureEscapingAViewIsShownOnceAndTheWriteIsDone() {
        PageAndTable f;
        int told = 0;
        QObject view;
        connect(&f.form->document(), &GameDocument::changed, &view, [&] {
            ++told;
            throw std::runtime_error("The view fell over");
        });
        f.cost()->setValue(1234);
        f.form->Panel3Click();
        QCOMPARE(told, 1);
        QCOMPARE(f.dir.wordAt(f.costAt()), 1234);
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList{"The view fell over."});
        QCOMPARE(f.messages.texts(Kind::Message), QStringList{"Vehicle Data Saved"});
        // The page counts the SAVE as saved: nothing is left unsaved.
        QCOMPARE(f.control<SavePanel>("Panel3")->accessibleDescription(), QString());

        // The table's Save likewise: its edit is in the file, so the table drops it.
        f.messages.clear();
        QVERIFY(f.model().setData(f.cell(kMammothTank, "Cost"), 1500));
        f.messages.answers = {true};
        QVERIFY(f.table->save());
        QCOMPARE(told, 2);
        QCOMPARE(f.dir.wordAt(f.costAt()), 1500);
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList{"The view fell over."});
        QCOMPARE(f.messages.texts(Kind::Message), QStringList{"Changed 1 field in 1 unit."});
        QVERIFY(!f.model().hasEdits());
    }

    // An import changes the Speed the page shows typed, so the page asks; while it asks,
    // the player tries a SAVE, the table's Save, an undo and Default All. Each is refused
    // and said so, and nothing but the import is written.
    void aWriteAskedForInsideAWriteIsRefused() {
        PageAndTable f;
        QVERIFY(f.model().setData(f.cell(kMammothTank, "Cost"), 1500));
        QByteArray whileAsked;
        GameDocument::WriteResult undone = GameDocument::WriteResult::Written;
        bool saved = true;
        bool asked = false;
        f.messages.whileChoosing = [&] {
            if (std::exchange(asked, true))
                return; // once is enough
            QVERIFY(f.form->document().isWriting());
            whileAsked = f.dir.gameBytes();
            f.form->Panel3Click();
            f.messages.answers = {true, true};
            saved = f.table->save();
            undone = f.form->document().undo();
            f.form->Button3Click();
            QCOMPARE(f.dir.gameBytes(), whileAsked);
        };
        f.import("[Vehicles: Mammoth Tank]\nSpeed = 44\n");
        QVERIFY(!whileAsked.isEmpty());
        QCOMPARE(f.dir.gameBytes(), whileAsked);
        QCOMPARE(f.dir.bytesAt(f.speedAt(), 1), QList<int>{44});
        QVERIFY(f.dir.wordAt(f.costAt()) != 1500);
        QCOMPARE(undone, GameDocument::WriteResult::Failed);
        QVERIFY(!saved);
        QVERIFY(f.model().isEdited(kMammothTank, f.fieldIndex("Cost")));
        const QStringList refused = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(refused.size(), 4);
        for (const QString& text : refused)
            QVERIFY2(text.startsWith("The game file is being changed already"), qPrintable(text));
        QVERIFY(!f.messages.texts(Kind::Message).contains("Vehicle Data Saved"));
        QVERIFY(!f.messages.texts(Kind::Message).contains("Your values have been defaulted."));
        QVERIFY(f.messages.texts(Kind::Message).contains("Changed 1 field in 1 unit."));
        QCOMPARE(f.historyEntries(), std::size_t(1));
        QVERIFY(!f.form->document().isWriting());
        // Once the import is done, the page's SAVE goes through.
        f.messages.clear();
        f.form->Panel3Click();
        QCOMPARE(f.messages.texts(Kind::Message), QStringList{"Vehicle Data Saved"});
        QCOMPARE(f.historyEntries(), std::size_t(2));
    }

    // Another program puts a new file in place under the game's name. The next read of
    // the document (a load on another page) follows it under the lock, and every view
    // follows too: the table shows the new Cost unasked, and the page's next SAVE tells
    // only what it changed itself.
    void aReplacedFileIsFollowedByEveryView() {
#ifdef _WIN32
        QSKIP("Windows renames nothing over a file another program has open");
#else
        PageAndTable f;
        QByteArray replacement = f.dir.gameBytes();
        replacement[f.costAt()] = char(777 & 0xFF);
        replacement[f.costAt() + 1] = char(777 >> 8);
        const QString staged = f.dir.path() + "/staged.bin";
        shell::writeFile(staged, replacement);
        QVERIFY(QFile::remove(f.dir.gamePath()));
        QVERIFY(QFile::rename(staged, f.dir.gamePath()));
        QSignalSpy changed(&f.form->document(), &GameDocument::changed);

        shell::chooseUnit(f.control<UnitChooser>("ComboBox19"), 0);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][1].value<GameDocument::Cause>(), GameDocument::Cause::Outside);
        QVERIFY(changed[0][0].value<qm::statsfile::FieldSet>().contains(
            kVehicles, kMammothTank, std::size_t(f.fieldIndex("Cost"))));
        QCOMPARE(f.cell(kMammothTank, "Cost").data().toString(), QString("777"));
        // The page has the Speed typed, and takes the file's Cost beside it.
        QCOMPARE(f.cost()->text(), QString("777"));
        QCOMPARE(f.speed()->text(), QString("33"));
        QVERIFY(f.messages.texts(Kind::Choice).isEmpty());
        QVERIFY(f.form->document().isOpen());

        changed.clear();
        f.control<NumericControl>("SpinEdit14")->setValue(77);
        f.form->Panel2Click();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][1].value<GameDocument::Cause>(), GameDocument::Cause::Save);
        const auto fields = changed[0][0].value<qm::statsfile::FieldSet>();
        QCOMPARE(fields.size(), std::size_t(1));
        QVERIFY(!fields.touches(kVehicles));
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
#endif
    }

    // The editor closed with a units table and the History window open: the windows go
    // with it, and the document, which main() holds, goes on with no view left to tell.
    // The sanitize preset's build runs it under AddressSanitizer.
    void closingTheEditorWithItsWindowsOpen() {
        FormFixture f;
        f.open();
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        shell::chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        f.form->showUnitsTable(kVehicles);
        f.form->showHistory();
        const QPointer<UnitsTableWindow> table = f.form->unitsTable(kVehicles);
        const QPointer<HistoryWindow> history = f.form->historyWindow();
        QVERIFY(table && table->isVisible());
        QVERIFY(history && history->isVisible());
        f.control<NumericControl>("SpinEdit11")->setValue(1234);
        f.form->Panel3Click();
        f.messages.clear();

        QVERIFY(f.form->close());
        QVERIFY(!f.document->isOpen());
        f.form.reset();
        QVERIFY(!table);
        QVERIFY(!history);

        // Written and undone with no window left: the document tells nobody, and nothing
        // that is gone.
        f.document->open();
        QCOMPARE(f.document->undo(), GameDocument::WriteResult::Written);
        QCOMPARE(f.dir.wordAt(
                     kVehicles.row(kMammothTank)[*qm::statsfile::fieldNamed(kVehicles, "Cost")]),
                 2000);
        QFile historyFile(QString::fromStdString(f.document->historyPath()));
        QVERIFY(historyFile.open(QIODevice::Append));
        historyFile.write("\n");
        historyFile.close();
        QTest::qWait(50); // the history's watcher tells nobody either
        QCOMPARE(f.messages.texts(Kind::ErrorBox), QStringList());
    }
};

QM_REGISTER_TEST(DocumentGuardsTest);
#include "document_guards_test.moc"
