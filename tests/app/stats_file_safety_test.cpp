// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor's stats-file work must never do to the player's files: write half an
// import, undo one, replace the game or its backup with text, or hang on a file.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <system_error>

#include "app/pages/change_markers.h"
#include "app/shell/qt_text.h"
#include "app/stats_files/stats_file_actions.h"
#include "gamefile/file_error.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/platform.h"
#include "shell_checks.h"
#include "stats/categories.h"
#include "statsfile/unit_names.h"
#include "test_registry.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace shell;
using Step = qm::os::Step;

namespace {

// Units count from 0. The same number picks the entry in a page's chooser and the row in its
// category, so the two orders have to agree.
constexpr int kMammothTank = 5;
constexpr int kMinigunner = 0;

// A category's row holds one file offset for each field, in the order of its fields, so the
// field's index picks the offset. The name must be one the category has: the result of the lookup
// is used without a check.
qint64 offsetOf(const qm::stats::Category& category, const char* field, int unit) {
    return category.row(unit)[*qm::statsfile::fieldNamed(category, field)];
}

// The window opened, so with a backup equal to the sample game, and a stats file that
// raises the Mammoth Tank's cost to 1500.
struct ImportFixture : FormFixture {
    // The order matters: opening comes first, as it makes the backup while the game file is still
    // unchanged, and its messages are dropped afterwards so that a test counts just its own.
    ImportFixture() {
        open();
        messages.clear();
        statsFile = dir.path() + "/mod.ini";
        writeFile(statsFile, "[Vehicles: Mammoth Tank]\nCost = 1500\n");
        cost = offsetOf(qm::stats::kVehicles, "Cost", kMammothTank);
    }
    // Names the file directly and so skips the file dialog; importStatsFile() without a path takes
    // its file from messages.files.
    void import() { form->statsFiles().importStatsFile(statsFile); }
    // Finds the control through the field's definition, so tests need no widget names. It is meant
    // for fields whose first control is a NumericControl, not for those shown as check boxes.
    NumericControl* number(const qm::stats::Category& category, const char* field) const {
        return control<NumericControl>(
            toQString(category.fields[*qm::statsfile::fieldNamed(category, field)].controls[0]));
    }

    // Path of the stats file. A test may write other text to it before it calls import().
    QString statsFile;
    // Offset of the low byte of the Mammoth Tank's cost in the game file, and in the backup, which
    // has the same layout.
    qint64 cost = 0;
};

// Sends the enter and the drop that a file manager's drag would cause, with Shift held for a move.
// Both events offer copy and move, so the target is free to choose, and in the end both have to
// say copy, whatever was proposed.
void dropOnto(QWidget* target, const QList<QUrl>& urls, Qt::DropAction proposed,
              QDropEvent** kept = nullptr) {
    // Lives until this function returns, while callers wait for the effect of the drop later. The
    // window therefore has to take the paths during the event and cannot keep a pointer to this
    // data.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          proposed == Qt::MoveAction ? Qt::ShiftModifier : Qt::NoModifier);
    enter.setDropAction(proposed);
    // Starts out refused, so that an accepted drag is the target's own doing.
    enter.setAccepted(false);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                    proposed == Qt::MoveAction ? Qt::ShiftModifier : Qt::NoModifier);
    drop.setDropAction(proposed);
    QApplication::sendEvent(target, &drop);
    // Checked after both events were sent. A failure here leaves just this function, but the test
    // is still marked as failed.
    QVERIFY(enter.dropAction() == Qt::CopyAction);
    QVERIFY(drop.dropAction() == Qt::CopyAction);
    Q_UNUSED(kept);
}

} // namespace

// Every test builds its own game folder, so damage done by one cannot reach the next. The faults
// are shared by the whole process and are cleared between tests.
class StatsFileSafetyTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and every data row, also when a check has ended it early, so an armed
    // fault cannot hit the next one.
    void cleanup() { qm::os::clearFaults(); }

    // A fault at each step of the rewrite, once the player said Yes: the game file is
    // wholly old or wholly new, the backup untouched, and the message says which.
    void importUnderFaults_data() {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("nth");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("said");
        const QString notChanged = "The game file was not changed.";
        // All rows up to the rename fail before the new file has taken the old one's place, so the
        // game must be byte for byte what it was.
        QTest::newRow("lock") << int(Step::Lock) << 1 << false << notChanged;
        QTest::newRow("lock check") << int(Step::NamesOpenFile) << 1 << false << notChanged;
        QTest::newRow("read") << int(Step::Read) << 1 << false << notChanged;
        QTest::newRow("temporary file") << int(Step::CreateExclusive) << 1 << false << notChanged;
        QTest::newRow("write") << int(Step::Write) << 1 << false << notChanged;
        QTest::newRow("flush") << int(Step::FlushToDisk) << 1 << false << notChanged;
        QTest::newRow("rename") << int(Step::RenameReplace) << 1 << false << notChanged;
        // The one fault that comes after the rename: the new bytes are in place already, so the
        // message must not claim that nothing was changed.
        QTest::newRow("folder flush")
            << int(Step::FlushDirectory) << 1 << true
            << "The import is in place, but the folder could not be flushed to disk";
    }
    void importUnderFaults() {
        QFETCH(int, step);
        QFETCH(int, nth);
        QFETCH(bool, written);
        // Hides shell::said() within this function; here it is the text the error box has to
        // contain.
        QFETCH(QString, said);
        ImportFixture f;
        chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        const QByteArray before = f.dir.gameBytes();
        const QByteArray backup = fileBytes(f.dir.backupPath());
        f.messages.answers = {true};
        // Armed while the question is open and not before, so that the reads and locks needed to
        // get that far do not use up the fault. What fails is the rewrite that follows the Yes.
        f.messages.whileAsked = [&] {
            shell::injectRewriteFault(f.dir, Step(step), qm::kFileAccessDenied, nth);
        };
        f.import();
        // Before the checks, which read files themselves and must not run into a fault still
        // armed.
        qm::os::clearFaults();

        QByteArray after = before;
        // 1500 is 0x05DC, stored low byte first: 0xDC at the offset and 0x05 after it. No other
        // byte may differ.
        after[f.cost] = char(1500 & 0xFF);
        after[f.cost + 1] = char(1500 >> 8);
        QVERIFY(f.dir.gameBytes() == (written ? after : before));
        QVERIFY(fileBytes(f.dir.backupPath()) == backup);
        const QStringList errors = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains(said), qPrintable(errors[0]));
        QVERIFY(f.messages.texts(Kind::Message).isEmpty());
        // The page shows what the file holds, and the editor keeps the file open.
        QCOMPARE(f.control<UnitChooser>("ComboBox13")->currentIndex(), kMammothTank);
        // Holds for both outcomes: the old cost after a failed import, 1500 after the folder
        // flush.
        QCOMPARE(f.number(qm::stats::kVehicles, "Cost")->value().value(), f.dir.wordAt(f.cost));
        QVERIFY(f.form->document().isOpen());
        // The game, its backup, the stats file and the history: no temporary file is left.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // A file changed by another program while the question was open is not turned back.
    void aFileChangedWhileAskedIsLeftAsItIs() {
        ImportFixture f;
        f.messages.answers = {true};
        // Comes after the question was worked out from the old bytes and before the rewrite. Low
        // byte first this is 0x1234, which is not the 1500 of the import, so overwriting it would
        // be seen.
        f.messages.whileAsked = [&] { f.dir.setBytesAt(f.cost, {0x34, 0x12}); };
        f.import();
        QCOMPARE(f.dir.wordAt(f.cost), 0x1234);
        const QStringList errors = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith("The game file changed while the question was open; "
                                      "nothing was written."),
                 qPrintable(errors[0]));
        QVERIFY(f.form->document().isOpen());
    }

    // Another import at the worst moment, the rename: it is refused as another import, and
    // the editor's change is in place whole.
    void anImportMeetingTheEditorsImportIsRefused() {
#ifdef _WIN32
        QSKIP("Windows renames nothing over an open file, so the rewrite lets its lock go "
              "just before the rename");
#endif
        ImportFixture f;
        f.messages.answers = {true};
        // Has three states: empty if the second rewrite was never refused with FileInUse, false if
        // the file was in use by something else, true if the refusal named a rewrite.
        std::optional<bool> refusedAsRewrite;
        f.messages.whileAsked = [&] {
            // Armed from within the question and run at the rename step, when the editor's rewrite
            // still holds its lock and the new bytes are not in place yet.
            qm::os::injectAction(Step::RenameReplace, [&] {
                try {
                    qm::rewriteGameFile(f.dir.gamePath().toStdString(),
                                        f.dir.backupPath().toStdString(),
                                        [](const std::vector<std::uint8_t>& bytes) {
                                            // Hands the bytes back unchanged; the second rewrite
                                            // is there to ask for the lock, not to alter the game.
                                            return std::optional(bytes);
                                        });
                } catch (const qm::FileInUse& inUse) {
                    refusedAsRewrite = inUse.byRewrite();
                }
            });
        };
        f.import();
        QCOMPARE(refusedAsRewrite, std::optional(true));
        QCOMPARE(f.dir.wordAt(f.cost), 1500);
        QCOMPARE(f.messages.texts(Kind::Message), QStringList({"Changed 1 field in 1 unit."}));
    }

    // An import from another page reloads every page with a unit, so that their SAVE
    // writes the imported values back and not what they showed before.
    void anImportIsNotUndoneByASaveOnAnotherPage() {
        ImportFixture f;
        const qint64 minigunnerCost = offsetOf(qm::stats::kInfantry, "Cost", kMinigunner);
        writeFile(f.statsFile, "[Infantry: Minigunner]\nCost = 77\n");
        // Loads the old cost into the Infantry page. This is the stale value that a later save
        // could write back.
        chooseUnit(f.control<UnitChooser>("ComboBox19"), kMinigunner);
        auto* pages = f.control<QTabWidget>("PageControl1");
        // Leaves the Infantry page, so the import happens while another page is in view.
        pages->setCurrentWidget(f.control<QWidget>("TabSheet3"));
        f.messages.answers = {true};
        f.import();
        // 77 fits in the low byte, so one byte is enough to tell.
        QCOMPARE(f.dir.bytesAt(minigunnerCost, 1), QList<int>{77});
        pages->setCurrentWidget(f.control<QWidget>("TabSheet4"));
        // Saves whatever the Infantry page shows now. Had the import not reloaded it, this would
        // put the old cost back in the file.
        f.form->Panel2Click();
        QCOMPARE(f.dir.bytesAt(minigunnerCost, 1), QList<int>{77});
        QCOMPARE(f.number(qm::stats::kInfantry, "Cost")->text(), QString("77"));
    }

    // Export never puts text in place of the game, its backup or its history, by any name.
    void exportRefusesTheGameAndTheBackup_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("kind");
        // Three files by three ways to name them, nine rows. A check that compares names alone
        // would pass the first kind and miss the links.
        for (const QString target : {"vantor95.exe", "default.dat", "quartermaster-history.txt"})
            for (const QString kind : {"same name", "symbolic link", "hard link"})
                QTest::newRow(qPrintable(target + ", " + kind)) << target << kind;
    }
    void exportRefusesTheGameAndTheBackup() {
        QFETCH(QString, target);
        QFETCH(QString, kind);
        ImportFixture f;
        const QString real = f.dir.path() + "/" + target;
        const QString history = f.dir.path() + "/quartermaster-history.txt";
        // The history may not be there yet, and a link needs a file to point to.
        if (!QFile::exists(history))
            writeFile(history, "; the history\n");
        QString chosen = real;
        // Real links, not the shell shortcut QFile::link makes on Windows.
        std::error_code error;
        if (kind == "symbolic link") {
            chosen = f.dir.path() + "/link.ini";
            std::filesystem::create_symlink(real.toStdU16String(), chosen.toStdU16String(), error);
            // Some systems do not let an ordinary user make symbolic links; that is no failure of
            // the export. A hard link that cannot be made is one.
            if (error)
                QSKIP("no symbolic links here");
        } else if (kind == "hard link") {
            // A second name for the same file, with nothing in its path to give that away. Writing
            // through it in place would change the game itself.
            chosen = f.dir.path() + "/hard.ini";
            std::filesystem::create_hard_link(real.toStdU16String(), chosen.toStdU16String(),
                                              error);
            QVERIFY2(!error, error.message().c_str());
        }
        // A change to export, or Export changes would ask for no file.
        f.dir.setBytesAt(f.cost, {0x10});
        // Taken after the change above, so the comparisons below see just what the export did.
        const QByteArray game = f.dir.gameBytes();
        const QByteArray backup = fileBytes(f.dir.backupPath());
        const QByteArray historyBefore = fileBytes(history);
        // Both exports go through the same checks in one folder. The text picks the branch; it is
        // not looked up in a menu.
        for (const QString action : {"Export stats file...", "Export changes..."}) {
            f.messages.clear();
            f.messages.files = {chosen};
            if (action.startsWith("Export stats"))
                f.form->statsFiles().exportStatsFile();
            else
                f.form->statsFiles().exportChanges();
            const QStringList errors = f.messages.texts(Kind::ErrorBox);
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].contains("nothing was written"), qPrintable(errors[0]));
            QVERIFY(f.dir.gameBytes() == game);
            QVERIFY(fileBytes(f.dir.backupPath()) == backup);
            QVERIFY(fileBytes(history) == historyBefore);
            // Contents alone would not show a link replaced by an ordinary file of the same name,
            // so the kind of the entry is checked as well.
            QVERIFY(std::filesystem::is_symlink(chosen.toStdU16String()) ==
                    (kind == "symbolic link"));
        }
    }

    // What cannot be a stats file is refused with a message at once, nothing written.
    void whatIsNoStatsFileIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("folder") << "folder"
                                << "is a folder, not a file";
        QTest::newRow("too large") << "too large"
                                   << "is larger than a stats file can be";
        QTest::newRow("binary") << "binary"
                                << "holds NUL bytes";
#ifndef _WIN32
        QTest::newRow("named pipe") << "pipe"
                                    << "is not a regular file";
#endif
    }
    void whatIsNoStatsFileIsRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        // Once through the file dialog and once as a drop, each with a new folder, so that
        // "offered" is made afresh and one error box is expected each time.
        for (const bool dropped : {false, true}) {
            ImportFixture f;
            const QString path = f.dir.path() + "/offered";
            if (kind == "folder") {
                QVERIFY(QDir(f.dir.path()).mkdir("offered"));
            } else if (kind == "too large") {
                // Starts with a valid change, so the size has to be the reason for the refusal;
                // the padding alone is 2 MiB.
                writeFile(path, "[Vehicles: Mammoth Tank]\nCost = 1500\n" +
                                    QByteArray(2 * 1024 * 1024, ';'));
            } else if (kind == "binary") {
                // The length is given because the constructor would otherwise stop at the first
                // NUL. The text has 37 bytes, then come \0 and \1, and the literal's own end makes
                // 40.
                writeFile(path, QByteArray("[Vehicles: Mammoth Tank]\nCost = 1500\n\0\1", 40));
            } else {
#ifndef _WIN32
                // Opening a pipe for reading waits until someone writes to it, and nobody does
                // here. An import that opened the file before looking at its kind would hang the
                // test.
                QVERIFY(::mkfifo(qPrintable(path), 0600) == 0);
#endif
            }
            const QByteArray before = f.dir.gameBytes();
            // A Yes lies ready, so an import that got as far as the question would go through and
            // change the game.
            f.messages.answers = {true};
            if (dropped) {
                dropOnto(f.form.get(), {QUrl::fromLocalFile(path)}, Qt::CopyAction);
                // The drop is worked on after the event has returned, so the test waits for the
                // first dialog.
                QTRY_VERIFY(!f.messages.shown.isEmpty());
            } else {
                f.messages.files = {path};
                f.form->statsFiles().importStatsFile();
            }
            const QStringList errors = f.messages.texts(Kind::ErrorBox);
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].contains(said), qPrintable(errors[0]));
            QVERIFY(f.messages.texts(Kind::Confirmation).isEmpty());
            QVERIFY(f.dir.gameBytes() == before);
        }
    }

    void twoDroppedFilesAreRefused() {
        ImportFixture f;
        const QByteArray before = f.dir.gameBytes();
        // One Yes for each file, so importing them one after the other would also be noticed.
        f.messages.answers = {true, true};
        // The same file twice: it is the number of files that counts, even if they do not
        // contradict each other.
        dropOnto(f.form.get(), {QUrl::fromLocalFile(f.statsFile), QUrl::fromLocalFile(f.statsFile)},
                 Qt::CopyAction);
        QTRY_COMPARE(f.messages.texts(Kind::ErrorBox).size(), 1);
        QVERIFY(f.messages.texts(Kind::ErrorBox)[0].contains("takes one stats file at a time"));
        QVERIFY(f.dir.gameBytes() == before);
    }

    // Shift turns a file manager's drag into a move, which would delete the stats file
    // once the drop is taken: it is taken as a copy.
    void aDropOfferedAsAMoveIsTakenAsACopy() {
        ImportFixture f;
        f.messages.answers = {true};
        dropOnto(f.form.get(), {QUrl::fromLocalFile(f.statsFile)}, Qt::MoveAction);
        // The cost shows that the drop was taken and imported. That it was taken as a copy is
        // checked in dropOnto(), as a real source would delete its file by the action it gets
        // back.
        QTRY_COMPARE(f.dir.wordAt(f.cost), 1500);
        QVERIFY(QFile::exists(f.statsFile));
    }

    // A Side the page has no state for is not pasted over the shown one without a word.
    void aValueThePageCannotShowIsNotPasted_data() {
        QTest::addColumn<bool>("fromBackup");
        QTest::newRow("paste") << false;
        QTest::newRow("reset to default") << true;
    }
    void aValueThePageCannotShowIsNotPasted() {
        QFETCH(bool, fromBackup);
        ImportFixture f;
        const qint64 side = offsetOf(qm::stats::kVehicles, "Side", kMammothTank);
        chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        auto* gdi = f.control<QCheckBox>("CheckBox27");
        auto* nod = f.control<QCheckBox>("CheckBox28");
        // Puts the boxes in a known state, GDI without NOD, which must still be there after the
        // refusal.
        gdi->setChecked(true);
        nod->setChecked(false);
        if (fromBackup) {
            QByteArray backup = fileBytes(f.dir.backupPath());
            // Changes one byte of the backup to a value that neither box stands for, so the reset
            // meets it where a paste finds it in the clipboard.
            backup[side] = char(200);
            writeFile(f.dir.backupPath(), backup);
            // Choosing the unit again loads it from the game file, so the boxes have to be set
            // once more.
            chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
            gdi->setChecked(true);
            nod->setChecked(false);
            f.form->statsFiles().resetUnitToDefault(qm::stats::kVehicles);
        } else {
            // The Cost could be shown without trouble. It is there to find out whether a refused
            // Side still lets the rest of the text through.
            f.messages.clipboard = "[Vehicles: Mammoth Tank]\nSide = #200\nCost = 1234\n";
            f.form->statsFiles().pasteUnit(qm::stats::kVehicles);
        }
        const QStringList errors = f.messages.texts(Kind::ErrorBox);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].contains("Side = #200"), qPrintable(errors[0]));
        QVERIFY(gdi->isChecked() && !nod->isChecked());
        // Nothing of the text may be taken over: a page with the new Cost and the old Side would
        // be half a paste.
        QVERIFY(f.number(qm::stats::kVehicles, "Cost")->text() != "1234");
    }

    // The import's question shows values exactly, as the CLI's dry run does.
    void theQuestionShowsExactValues() {
        ImportFixture f;
        const qint64 cloaked = offsetOf(qm::stats::kVehicles, "Cloaked", kMammothTank);
        // Neither 0 nor 1, so a plain yes or no would hide what the file holds; the question has
        // to give the number as "#2".
        f.dir.setBytesAt(cloaked, {2});
        writeFile(f.statsFile, "[Vehicles: Mammoth Tank]\nCloaked = yes\n");
        // The answer is No, as the wording of the question is all that is tested here.
        f.messages.answers = {false};
        f.import();
        const QStringList asked = f.messages.texts(Kind::Confirmation);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains("Cloaked = yes ; now #2"), qPrintable(asked[0]));
    }

    // Ctrl+S is the SAVE panel of the page in view: same message, same refusal.
    void ctrlSSavesThePageInView() {
        ImportFixture f;
        f.form->show();
        // The key goes to the window as from a keyboard, and a shortcut needs a window that is
        // really shown.
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        auto* pages = f.control<QTabWidget>("PageControl1");
        pages->setCurrentWidget(f.control<QWidget>("TabSheet3"));
        chooseUnit(f.control<UnitChooser>("ComboBox13"), kMammothTank);
        f.number(qm::stats::kVehicles, "Cost")->setValue(1999);
        f.messages.clear();
        QTest::keyClick(f.form.get(), Qt::Key_S, Qt::ControlModifier);
        // No waiting is needed: the save is done by the time keyClick() returns.
        QCOMPARE(f.dir.wordAt(f.cost), 1999);
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, "Vehicle Data Saved")}));

        f.messages.clear();
        // Typed into the line edit and not set as a number, so the page still holds it as text
        // when the save looks at it and refuses it.
        f.number(qm::stats::kVehicles, "Cost")->findChild<QLineEdit*>()->setText("40000");
        QTest::keyClick(f.form.get(), Qt::Key_S, Qt::ControlModifier);
        // The same save by the panel's own handler. The refused text is still in place, so both
        // have to show the same error box.
        f.form->Panel3Click();
        const QStringList shown = transcript(f.messages);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], shown[1]);
        QVERIFY(shown[0].startsWith("error box: "));
        // The panel takes no keyboard focus, so Tab does not reach it; the tool tip has to name
        // the key that saves instead.
        QVERIFY(f.control<QWidget>("Panel3")->focusPolicy() == Qt::NoFocus);
        QVERIFY(f.control<QWidget>("Panel3")->toolTip().contains("Ctrl+S"));
    }
};

QM_REGISTER_TEST(StatsFileSafetyTest);
#include "stats_file_safety_test.moc"
