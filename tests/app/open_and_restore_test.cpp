// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QPushButton>
#include <QTest>

#include "app/widgets/code_list.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "read_only.h"
#include "shell_checks.h"
#include "test_registry.h"
#include "tools/sample_game.h"

using namespace shell;
using qm::os::Step;

// Drives the editor's window to check how it opens a game file, keeps default.dat as the backup
// beside it, and puts that backup back when Default All is pressed. Each test builds its own
// FormFixture, arranges the files or injects a fault, and then presses Button5 (Open) or Button3
// (Default All). It then compares the messages in their exact order, the bytes of both files and
// often the whole directory listing. Injected faults live outside the fixture, so they must be set
// just before the action they are meant for and cleared after each test. Most failure cases end by
// proving that the editor can still load and save.
Q_DECLARE_METATYPE(qm::os::Step)

namespace {

// Listings are compared whole and in order, so a temporary file left behind fails a test just as a
// missing backup does.
const QStringList kGameAndBackup = {"default.dat", "vantor95.exe"};
// After a write, the history of the writes is beside them.
const QStringList kGameBackupAndHistory = {"default.dat", "quartermaster-history.txt",
                                           "vantor95.exe"};

// What the editor says of a default.dat that is no copy of the game file.
QString unfitBackup(qsizetype size) {
    // The game's size is fixed in the text, so this fits only tests whose game file has 686592
    // bytes. A size of 1000 gives "default.dat has 1000 bytes where ...". Opening adds a second
    // sentence to this text, restoring does not.
    return QString("default.dat has %1 bytes where the game file has 686592: it is not a copy "
                   "of this game file.")
        .arg(size);
}

QByteArray sampleBytes() {
    const std::vector<std::uint8_t> bytes = qm::sample::sampleGameBytes();
    // QByteArray copies the bytes here, so the result outlives the local vector.
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// Bytes that differ from the sample game and show a misplaced block. The values run 11, 48, 85 and
// so on and repeat every 251 bytes. As 251 is prime, blocks of a power of two do not line up with
// the repeat: byte 0 is 11, but byte 2048 is 236.
QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // The array starts uninitialized, so the loop has to set every byte.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 37 + 11) % 251);
    return bytes;
}

// The click goes through the widget, so a disabled button does not react, as it would if its
// handler were called directly.
void clickButton(const FormFixture& f, const char* name) {
    QTest::mouseClick(f.control<QPushButton>(name), Qt::LeftButton);
}

// The copy's read and write loop runs only where the kernel copies nothing: for a fault
// in that loop, the kernel first declines.
void refuseKernelCopyFor(Step step) {
    // Other steps, such as CreateExclusive, lie outside the loop and get no extra fault.
    if (step == Step::Read || step == Step::Write)
        qm::os::injectFault(Step::CopyRange, qm::os::kNoTransfer);
}

// The button's state does not promise a usable backup: it is enabled beside a default.dat of the
// wrong size, and stays enabled after the backup is deleted.
bool defaultAllEnabled(const FormFixture& f) {
    return f.control<QPushButton>("Button3")->isEnabled();
}

} // namespace

// QtTest runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. Helpers belong in the plain private section, or they would be run as tests
// too.
class OpenAndRestoreTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this after every test and every row, even a failed one, so a fault that was
    // never reached cannot strike the next test.
    void cleanup() { qm::os::clearFaults(); }

    void firstRunBacksUpTheGame() {
        FormFixture f;
        f.open();
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, kOpened)}));
        QVERIFY(defaultAllEnabled(f));
        QVERIFY(f.form->document().isOpen());
        const QByteArray backup = fileBytes(f.dir.backupPath());
        // Size and signature are checked apart from the comparison below, since two empty files
        // would be equal as well.
        QCOMPARE(backup.size(), qsizetype(686592));
        QVERIFY(backup.startsWith("MZ"));
        QVERIFY(backup == f.dir.gameBytes());
        QCOMPARE(directoryEntries(f), kGameAndBackup);
    }

    void laterRunLeavesBackupAlone_data() {
        QTest::addColumn<QByteArray>("backup");
        // This row has the right size, yet its content differs from the game once the test has
        // changed the cost.
        QTest::newRow("the game as it was") << sampleBytes();
        QTest::newRow("unrelated bytes") << QByteArray("not a copy of anything");
        QTest::newRow("empty") << QByteArray();
    }
    void laterRunLeavesBackupAlone() {
        QFETCH(QByteArray, backup);
        FormFixture f;
        writeFile(f.dir.backupPath(), backup);
        f.dir.setBytesAt(kGrenadierCost, {7, 7}); // the game changed since
        f.open();
        // A backup of another size is named once and left as it is.
        QStringList expected{said(Kind::Message, kOpened)};
        // Size alone decides: the first row differs from the game in content and gets no error
        // box, while the 22 unrelated bytes and the empty file each get one after the opening
        // message.
        if (backup.size() != f.dir.gameBytes().size())
            expected << said(Kind::ErrorBox,
                             unfitBackup(backup.size()) +
                                 " It is left as it is; Default All, Reset unit to default and "
                                 "the markers do not use it.");
        QCOMPARE(transcript(f.messages), expected);
        QVERIFY(defaultAllEnabled(f));
        QVERIFY(fileBytes(f.dir.backupPath()) == backup);
        QCOMPARE(f.dir.bytesAt(kGrenadierCost, 2), QList<int>({7, 7}));
        QCOMPARE(directoryEntries(f), kGameAndBackup);
    }

    void openAgainOpensTheGameAnew() {
#ifdef _WIN32
        QSKIP("Windows keeps the name of a file another program has open, so no other file "
              "can take the game's name while the editor runs");
#endif
        FormFixture f;
        // The cost is a word with its low byte first: 44 + 1 * 256 = 300. The backup made on
        // opening keeps this value.
        f.dir.setBytesAt(kGrenadierCost, {44, 1});
        f.open();
        const QByteArray backup = fileBytes(f.dir.backupPath());
        // Another file takes the game's name: loads follow it, and "&Open" opens it.
        QByteArray replacement = f.dir.gameBytes();
        // 88 + 2 * 256 = 600, which tells the new file from the old one's 300.
        replacement[kGrenadierCost] = char(88);
        replacement[kGrenadierCost + 1] = char(2);
        // The replacement is written under another name and renamed into place, so the game's name
        // leads to a different file rather than to the same file with new content.
        const QString staged = f.dir.path() + "/staged.bin";
        writeFile(staged, replacement);
        QVERIFY(QFile::remove(f.dir.gamePath()));
        QVERIFY(QFile::rename(staged, f.dir.gamePath()));
        chooseGrenadier(f);
        QCOMPARE(grenadierCost(f)->text(), QString("600"));
        f.messages.clear();

        // Now 601, so that the value read after Open cannot be mistaken for the 600 already on the
        // page.
        f.dir.setBytesAt(kGrenadierCost, {89, 2});
        clickButton(f, "Button5");
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, kOpened)}));
        chooseGrenadier(f);
        QCOMPARE(grenadierCost(f)->text(), QString("601"));
        QVERIFY(fileBytes(f.dir.backupPath()) == backup);
        QVERIFY(defaultAllEnabled(f));
    }

    void openAfterBackupRemovedBacksUpCurrentContent() {
        FormFixture f;
        f.open();
        expectLoadAndSaveWork(f); // the cost now reads 513 in the file
        // A failed check inside a helper returns only from the helper, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::remove(f.dir.backupPath()));
        clickButton(f, "Button5");
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, kOpened)}));
        const QByteArray backup = fileBytes(f.dir.backupPath());
        QVERIFY(backup == f.dir.gameBytes());
        // 1 + 2 * 256 = 513: the new backup holds the edited cost, not the original one. The casts
        // keep a signed char out of the comparison.
        QCOMPARE(static_cast<quint8>(backup[kGrenadierCost]), quint8(1));
        QCOMPARE(static_cast<quint8>(backup[kGrenadierCost + 1]), quint8(2));
        QVERIFY(backup != sampleBytes());
    }

    void openAfterGameUnreachableEnds() {
        FormFixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QVERIFY(QFile::rename(f.dir.gamePath(), f.dir.path() + "/vantor95.bak"));
        f.messages.clear();
        clickButton(f, "Button5");
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::ErrorDialog, kMissingGame)}));
        QVERIFY(f.form->endRequested());
        // The window closes some time after the click, so this keeps processing events until it is
        // hidden or the wait runs out.
        QTRY_VERIFY(!f.form->isVisible());
        QVERIFY(!f.form->document().isOpen());
        // A failed Open must not create an empty game file under the missing name.
        QVERIFY(!QFile::exists(f.dir.gamePath()));
    }

    void failedOpeningLeavesGameClosed_data() {
        QTest::addColumn<bool>("openedBefore");
        QTest::newRow("at start-up") << false;
        QTest::newRow("on a later Open") << true;
    }
    void failedOpeningLeavesGameClosed() {
        QFETCH(bool, openedBefore);
        FormFixture f;
        if (openedBefore) {
            f.form->show();
            f.messages.clear();
            // Showing the window performs the first opening, so here the fault is set after it, to
            // hit the click; in the other branch it is set before. The opening that meets the
            // fault uses it up, which lets the later Open succeed.
            qm::os::injectFault(Step::OpenExisting, qm::kFileAccessDenied);
            clickButton(f, "Button5");
        } else {
            qm::os::injectFault(Step::OpenExisting, qm::kFileAccessDenied);
            f.form->show();
        }
        QCOMPARE(transcript(f.messages),
                 QStringList({said(Kind::ErrorBox, "File access denied.")}));
        // The window is shown and works all the same.
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QVERIFY(!f.form->endRequested());
        QVERIFY(!f.form->document().isOpen());
        // A failed Open does not take away the Default All that an earlier opening enabled; at
        // start-up there was none to keep.
        QCOMPARE(defaultAllEnabled(f), openedBefore);
        expectNotOpenUntilOpenSucceeds(f);
    }

    void readOnlyGameFile() {
        // Some accounts, such as root, may write to a file whatever its permissions say, and the
        // opening would then succeed.
        if (!qmtest::readOnlyIsEnforced())
            QSKIP(qmtest::kReadOnlyNotEnforced); // the fault-injected case covers it
        FormFixture f;
        QFile game(f.dir.gamePath());
        QVERIFY(game.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        f.open();
        QCOMPARE(transcript(f.messages),
                 QStringList({said(Kind::ErrorBox, "File access denied.")}));
        QVERIFY(!defaultAllEnabled(f));
        // Write permission has to be back before the last check, which opens the game and saves to
        // it.
        QVERIFY(game.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                    QFile::ReadOther));
        expectNotOpenUntilOpenSucceeds(f);
    }

    void backupCannotBeMade_data() {
        // QtTest requires each value to have its column's type, hence the casts of the codes to
        // int.
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("creation refused")
            << Step::CreateExclusive << int(qm::kFileAccessDenied) << "File access denied.";
        QTest::newRow("copy read refused")
            << Step::Read << int(qm::kTooManyOpenFiles) << "Too many open files.";
        // A write that transfers nothing is reported as a full disk, without any error code from
        // the system.
        QTest::newRow("copy falls short") << Step::Write << qm::os::kNoTransfer << "Disk full.";
        QTest::newRow("naming refused")
            << Step::PublishNoReplace << int(qm::kFileAccessDenied) << "File access denied.";
    }
    void backupCannotBeMade() {
        QFETCH(Step, step);
        QFETCH(int, code);
        QFETCH(QString, shown);
        FormFixture f;
        refuseKernelCopyFor(step);
        qm::os::injectFault(step, code);
        f.open();
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::ErrorBox, shown)}));
        QVERIFY(!defaultAllEnabled(f));
        // Only the backup failed: the game is open and can be edited, though the usual opening
        // message is missing and Default All stays disabled.
        QVERIFY(f.form->document().isOpen());
        // Neither a partial default.dat nor a temporary file may remain, as a later run would
        // leave a partial one alone.
        QCOMPARE(directoryEntries(f), QStringList({"vantor95.exe"}));
        QVERIFY(f.dir.gameBytes() == sampleBytes());
        expectLoadAndSaveWork(f);
    }

    void restoreAnsweredYes() {
        FormFixture f;
        f.open();
        expectLoadAndSaveWork(f); // the page keeps showing 513
        if (QTest::currentTestFailed())
            return;
        // With the saved cost, the game now differs from the backup in two places, so a restore of
        // the unit's data alone would not pass.
        f.dir.setBytesAt(0, {'X'});
        const QByteArray backup = fileBytes(f.dir.backupPath());
        QVERIFY(f.dir.gameBytes() != backup);

        f.messages.answers = {true};
        clickButton(f, "Button3");
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Confirmation, kQuestion),
                                                      said(Kind::Message, kDefaulted)}));
        QVERIFY(f.dir.gameBytes() == backup);
        QVERIFY(fileBytes(f.dir.backupPath()) == sampleBytes());
        QVERIFY(f.form->document().isOpen());
        QCOMPARE(directoryEntries(f), kGameBackupAndHistory);

        // No page is reloaded: saving the page loaded before writes its old values.
        QCOMPARE(grenadierCost(f)->text(), QString("513"));
        f.messages.clear();
        f.form->Panel2Click();
        QCOMPARE(transcript(f.messages),
                 QStringList({said(Kind::Message, "Infantry Data has been saved")}));
        // 513 is written again over the restored cost, while the next check shows that the
        // restored first bytes stay: SAVE does not put back the rest of the old file.
        QCOMPARE(f.dir.bytesAt(kGrenadierCost, 2), QList<int>({1, 2}));
        QCOMPARE(f.dir.bytesAt(0, 2), QList<int>({'M', 'Z'}));
        expectLoadAndSaveWork(f);
    }

    void restoreNotAnsweredYes() {
        FormFixture f;
        f.open();
        f.dir.setBytesAt(kGrenadierCost, {9, 9});
        const QByteArray before = f.dir.gameBytes();
        f.messages.clear();
        f.messages.answers = {false};
        clickButton(f, "Button3");
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Confirmation, kQuestion),
                                                      said(Kind::Message, kNotDefaulted)}));
        QVERIFY(f.dir.gameBytes() == before);
        QVERIFY(f.form->document().isOpen());
        // No history file appears, because answering no writes nothing.
        QCOMPARE(directoryEntries(f), kGameAndBackup);
    }

    void restoreWithoutBackup() {
        FormFixture f;
        f.open();
        QVERIFY(QFile::remove(f.dir.backupPath()));
        f.dir.setBytesAt(kGrenadierCost, {9, 9});
        const QByteArray before = f.dir.gameBytes();
        f.messages.clear();
        f.messages.answers = {true};
        clickButton(f, "Button3");
        // The missing backup is noticed before the question is asked, so the prepared answer goes
        // unused.
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, kNoBackup)}));
        QVERIFY(f.dir.gameBytes() == before);
        QCOMPARE(directoryEntries(f), QStringList({"vantor95.exe"}));
        expectLoadAndSaveWork(f);
    }

    // Only a backup of the game file's size is put in place; any other is no copy of it.
    void restoreTakesOnlyABackupOfTheGamesSize_data() {
        QTest::addColumn<QByteArray>("backup");
        QTest::addColumn<bool>("taken");
        // The pattern is no game at all, not even starting with "MZ", but its size matches and it
        // is taken.
        QTest::newRow("same size") << pattern(686592) << true;
        QTest::newRow("shorter") << pattern(1000) << false;
        QTest::newRow("one block") << pattern(2048) << false;
        QTest::newRow("longer") << pattern(686592 + 5000) << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void restoreTakesOnlyABackupOfTheGamesSize() {
        QFETCH(QByteArray, backup);
        QFETCH(bool, taken);
        FormFixture f;
        f.open();
        writeFile(f.dir.backupPath(), backup);
        const QByteArray before = f.dir.gameBytes();
        f.messages.clear();
        f.messages.answers = {true};
        clickButton(f, "Button3");
        // Unlike a missing backup, one of the wrong size is refused only after the player has said
        // yes.
        QCOMPARE(transcript(f.messages),
                 QStringList({said(Kind::Confirmation, kQuestion),
                              taken ? said(Kind::Message, kDefaulted)
                                    : said(Kind::ErrorBox, unfitBackup(backup.size()))}));
        QVERIFY(f.dir.gameBytes() == (taken ? backup : before));
        QVERIFY(fileBytes(f.dir.backupPath()) == backup);
        QVERIFY(f.form->document().isOpen());
    }

    void failedRestoreLeavesGameAsItWas_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("shown");
        QTest::newRow("backup cannot be opened")
            << Step::OpenForReading << int(qm::kFileNotFound) << "File not found.";
        QTest::newRow("temporary file refused")
            << Step::CreateExclusive << int(qm::kFileAccessDenied) << "File access denied.";
        QTest::newRow("copy read refused")
            << Step::Read << int(qm::kTooManyOpenFiles) << "Too many open files.";
        QTest::newRow("copy falls short") << Step::Write << qm::os::kNoTransfer << "Disk full.";
        // The backup is first copied to a temporary file, which then replaces the game in one
        // rename. Until that last step the game is untouched, which is why every row can promise
        // an unchanged file.
        QTest::newRow("replacing refused")
            << Step::RenameReplace << int(qm::kFileAccessDenied) << "File access denied.";
        // An error without a text of its own is shown by its number.
        QTest::newRow("replacing fails with an unnamed OS error")
            << Step::RenameReplace << qm::unmappedOsError(5) << "I/O error 5.";
    }
    void failedRestoreLeavesGameAsItWas() {
        QFETCH(Step, step);
        QFETCH(int, code);
        QFETCH(QString, shown);
        FormFixture f;
        f.open();
        // Makes the game differ from the backup, so that a restore that went through despite the
        // error would be noticed.
        f.dir.setBytesAt(kGrenadierCost, {9, 9});
        const QByteArray before = f.dir.gameBytes();
        f.messages.clear();
        f.messages.answers = {true};
        refuseKernelCopyFor(step);
        shell::injectRewriteFault(f.dir, step, code);
        clickButton(f, "Button3");
        QCOMPARE(transcript(f.messages),
                 QStringList({said(Kind::Confirmation, kQuestion),
                              said(Kind::ErrorBox, shown + " The game file was not changed.")}));
        QVERIFY(f.dir.gameBytes() == before);
        QVERIFY(fileBytes(f.dir.backupPath()) == sampleBytes());
        QVERIFY(f.form->document().isOpen());
        QCOMPARE(directoryEntries(f), kGameBackupAndHistory);
        expectLoadAndSaveWork(f);
    }

    void restoreWhileGameNotOpen() {
        FormFixture f;
        f.open();
        // Open lets go of the game it held before, so a refused opening leaves the document closed
        // while Default All stays enabled.
        qm::os::injectFault(Step::OpenExisting, qm::kFileAccessDenied);
        clickButton(f, "Button5");
        QVERIFY(!f.form->document().isOpen());
        QVERIFY(defaultAllEnabled(f));
        f.dir.setBytesAt(kGrenadierCost, {9, 9});
        f.messages.clear();
        f.messages.answers = {true};
        clickButton(f, "Button3");
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Confirmation, kQuestion),
                                                      said(Kind::Message, kDefaulted)}));
        QVERIFY(f.dir.gameBytes() == sampleBytes());
        // The restore also opens the game again, with no press of Open.
        QVERIFY(f.form->document().isOpen());
        expectLoadAndSaveWork(f);
    }

    void zeroLengthGame_data() {
        // One row for each category page, since each loads its units from its own part of the
        // file.
        QTest::addColumn<QString>("chooser");
        QTest::newRow("Naval Units") << "ComboBox1";
        QTest::newRow("Air Units") << "ComboBox7";
        QTest::newRow("Vehicles") << "ComboBox13";
        QTest::newRow("Infantry") << "ComboBox19";
        QTest::newRow("Buildings") << "ComboBox25";
    }
    void zeroLengthGame() {
        QFETCH(QString, chooser);
        FormFixture f(false);
        writeFile(f.dir.gamePath(), QByteArray());
        f.open();
        // An empty game opens normally and gets an empty backup; the error comes only when a unit
        // is read.
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, kOpened)}));
        QVERIFY(QFile::exists(f.dir.backupPath()));
        QCOMPARE(QFile(f.dir.backupPath()).size(), qint64(0));
        f.messages.clear();
        chooseUnit(f.control<UnitChooser>(chooser), 0);
        QCOMPARE(transcript(f.messages),
                 QStringList({said(Kind::ErrorBox, "Read beyond end of file.")}));
        // The failed read must not have made the file longer.
        QCOMPARE(QFile(f.dir.gamePath()).size(), qint64(0));
    }

private:
    // The game file is not open: every load and save stops with code 103 and changes
    // nothing, until "&Open" succeeds.
    static void expectNotOpenUntilOpenSucceeds(FormFixture& f) {
        // Callers must come here with the document closed, no fault pending for the next opening
        // and the game file writable, since the second half expects Open and a save to succeed.
        const QByteArray before = f.dir.gameBytes();
        f.messages.clear();
        chooseGrenadier(f);
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::ErrorBox, "I/O error 103.")}));
        // The failed load left no unit chosen, so SAVE has nothing to write.
        f.messages.clear();
        // The edit gives SAVE something it could wrongly write; the empty transcript shows that it
        // stays silent with no unit chosen.
        grenadierCost(f)->setValue(400);
        f.form->Panel2Click();
        QCOMPARE(transcript(f.messages), QStringList());
        QVERIFY(f.dir.gameBytes() == before);

        f.messages.clear();
        clickButton(f, "Button5");
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::Message, kOpened)}));
        QVERIFY(defaultAllEnabled(f));
        expectLoadAndSaveWork(f);
    }
};

// The class is defined in a source file, so the code moc generates for it is included below, after
// the definition.
QM_REGISTER_TEST(OpenAndRestoreTest);
#include "open_and_restore_test.moc"
