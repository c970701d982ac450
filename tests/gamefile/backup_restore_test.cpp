#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <sys/stat.h>

#include "fixture.h"
#include "gamefile/backup.h"
#include "gamefile/errno_map.h"
#include "gamefile/game_file.h"
#include "test_registry.h"

using qm::GameFile;
using qm::os::kShortTransfer;
using qm::os::Step;
using namespace qmtest;

namespace {

struct Fault {
    Step step;
    int code;
    int nth;
};
using Faults = QList<Fault>;

void inject(const Faults& faults) {
    for (const Fault& fault : faults)
        qm::os::injectFault(fault.step, fault.code, fault.nth);
}

const int kEio = qm::unmappedOsError(EIO);
const int kNameTaken = qm::os::translateErrno(EEXIST);

// Sizes that make the 1 MiB copy loop run three and four rounds.
constexpr qsizetype kGameSize = (2 << 20) + 904;
constexpr qsizetype kBackupSize = (3 << 20) + 2904;

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

Q_DECLARE_METATYPE(Faults)

class TestBackupRestore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString gamePath_;
    QString backupPath_;
    QByteArray game_;
    QByteArray backup_;

    // Ends the test with the game file open; a reopened handle must write to the
    // file now under the name.
    void checkHandleWritesToFile(GameFile& game) {
        game.seek(1);
        game.writeByte(0x5A);
        QCOMPARE(readFile(gamePath_)[1], '\x5A');
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        gamePath_ = dir_->filePath("vantor95.exe");
        backupPath_ = dir_->filePath("default.dat");
        game_ = makeContent(kGameSize, 10);
        backup_ = makeContent(kBackupSize, 11);
        QVERIFY(writeFile(gamePath_, game_));
    }
    void cleanup() {
        qm::os::clearFaults();
        dir_.reset();
    }

    void backupCopiesExactly_data() {
        QTest::addColumn<int>("size");
        for (int size : {0, 1, 2047, 2048, 2049, 4096, 5000})
            QTest::addRow("%d bytes", size) << size;
    }
    void backupCopiesExactly() {
        QFETCH(int, size);
        const QByteArray content = makeContent(size, 12);
        QVERIFY(writeFile(gamePath_, content));

        qm::makeBackup(nativePath(gamePath_), nativePath(backupPath_));
        QCOMPARE(readFile(backupPath_), content);
        QCOMPARE(QFileInfo(backupPath_).size(), size);
        QCOMPARE(tempLeftovers(dir_->path()), QStringList());
    }

    void backupBesideItsOwnFolder() {
        QVERIFY(QDir(dir_->path()).mkdir("saves"));
        const QString backup = dir_->filePath("saves/default.dat");
        qm::makeBackup(nativePath(gamePath_), nativePath(backup));
        QCOMPARE(readFile(backup), game_);
        QCOMPARE(tempLeftovers(dir_->filePath("saves")), QStringList());
        QCOMPARE(tempLeftovers(dir_->path()), QStringList());
    }

    // Another copy of the program made the backup first: that one stays.
    void backupThatAppearedMeanwhileWins() {
        QVERIFY(writeFile(backupPath_, backup_));
        qm::makeBackup(nativePath(gamePath_), nativePath(backupPath_));
        QCOMPARE(readFile(backupPath_), backup_);
        QCOMPARE(tempLeftovers(dir_->path()), QStringList());
    }

    // /proc files report size 0 yet read as text: a copy that differs from the size
    // seen at the start is not a backup.
    void backupOfMisreportedSizeIsRefused() {
        const QString misreported = QStringLiteral("/proc/self/status");
        if (!QFile::exists(misreported))
            QSKIP("no /proc file system to provide a file with a misreported size");
        const auto error =
            failureOf([&] { qm::makeBackup(nativePath(misreported), nativePath(backupPath_)); });
        QVERIFY(error);
        QCOMPARE(error->code(), 101);
        QVERIFY(!QFile::exists(backupPath_));
        QCOMPARE(tempLeftovers(dir_->path()), QStringList());
    }

    void backupStepFails_data() {
        QTest::addColumn<Faults>("faults");
        QTest::addColumn<int>("code"); // 0: the backup is still made
        QTest::addColumn<QString>("text");

        QTest::newRow("open game") << Faults{{Step::OpenForReading, 2, 1}} << 2 << "File not found";
        QTest::newRow("game size") << Faults{{Step::FileSize, 5, 1}} << 5 << "File access denied";
        QTest::newRow("create temp")
            << Faults{{Step::CreateExclusive, 4, 1}} << 4 << "Too many open files";
        QTest::newRow("temp name taken once")
            << Faults{{Step::CreateExclusive, kNameTaken, 1}} << 0 << "";
        Faults alwaysTaken;
        for (int nth = 1; nth <= 8; ++nth)
            alwaysTaken.append({Step::CreateExclusive, kNameTaken, nth});
        QTest::newRow("temp name always taken")
            << alwaysTaken << EEXIST << QStringLiteral("I/O error %1").arg(EEXIST);
        QTest::newRow("first read") << Faults{{Step::Read, kEio, 1}} << EIO << "I/O error 5";
        QTest::newRow("last read") << Faults{{Step::Read, kEio, 3}} << EIO << "I/O error 5";
        QTest::newRow("short read") << Faults{{Step::Read, kShortTransfer, 2}} << 0 << "";
        QTest::newRow("first write") << Faults{{Step::Write, 101, 1}} << 101 << "Disk full";
        QTest::newRow("short last write")
            << Faults{{Step::Write, kShortTransfer, 3}} << 101 << "Disk full";
        QTest::newRow("flush") << Faults{{Step::FlushToDisk, kEio, 1}} << EIO << "I/O error 5";
        QTest::newRow("close game") << Faults{{Step::Close, kEio, 1}} << 0 << "";
        QTest::newRow("close temp") << Faults{{Step::Close, kEio, 2}} << EIO << "I/O error 5";
        QTest::newRow("publish") << Faults{{Step::PublishNoReplace, 5, 1}} << 5
                                 << "File access denied";
        QTest::newRow("publish finds name taken but no backup")
            << Faults{{Step::PublishNoReplace, kNameTaken, 1}} << EEXIST
            << QStringLiteral("I/O error %1").arg(EEXIST);
    }
    void backupStepFails() {
        QFETCH(Faults, faults);
        QFETCH(int, code);
        QFETCH(QString, text);

        inject(faults);
        const auto error =
            failureOf([&] { qm::makeBackup(nativePath(gamePath_), nativePath(backupPath_)); });
        qm::os::clearFaults();

        if (code == 0) {
            QVERIFY2(!error, error ? error->what() : "");
            QCOMPARE(readFile(backupPath_), game_);
        } else {
            QVERIFY(error);
            QCOMPARE(error->code(), code);
            QCOMPARE(QString(error->what()), text);
            QVERIFY(!QFile::exists(backupPath_));
        }
        QCOMPARE(tempLeftovers(dir_->path()), QStringList());
        QCOMPARE(readFile(gamePath_), game_);
    }

    void restore_data() {
        QTest::addColumn<QByteArray>("backup");
        QTest::addColumn<bool>("openBefore");

        QTest::newRow("longer backup") << makeContent(kBackupSize, 11) << true;
        QTest::newRow("shorter backup") << makeContent(1000, 11) << true;
        QTest::newRow("same length") << makeContent(kGameSize, 11) << true;
        QTest::newRow("game not open before") << makeContent(kBackupSize, 11) << false;
        QTest::newRow("empty backup") << QByteArray() << true;
    }
    void restore() {
        QFETCH(QByteArray, backup);
        QFETCH(bool, openBefore);
        QVERIFY(writeFile(backupPath_, backup));

        GameFile game(nativePath(gamePath_));
        if (openBefore)
            game.open();
        qm::restoreBackup(game, nativePath(backupPath_));

        QCOMPARE(readFile(gamePath_), backup);
        QCOMPARE(readFile(backupPath_), backup);
        QVERIFY(game.isOpen());
        QCOMPARE(tempLeftovers(dir_->path()), QStringList());
        if (!backup.isEmpty())
            checkHandleWritesToFile(game);
    }

    void restoreCreatesMissingGame() {
        QVERIFY(writeFile(backupPath_, backup_));
        QVERIFY(QFile::remove(gamePath_));

        GameFile game(nativePath(gamePath_));
        qm::restoreBackup(game, nativePath(backupPath_));
        QCOMPARE(readFile(gamePath_), backup_);
        QVERIFY(game.isOpen());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(gamePath_).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), int(0666 & ~currentUmask()));
        checkHandleWritesToFile(game);
    }

    void restoreKeepsPermissions_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("executable") << 0755;
        QTest::newRow("owner only") << 0600;
        QTest::newRow("group writable") << 0664;
    }
    void restoreKeepsPermissions() {
        QFETCH(int, mode);
        const QByteArray gamePath = QFile::encodeName(gamePath_);
        QCOMPARE(::chmod(gamePath.constData(), static_cast<mode_t>(mode)), 0);
        QVERIFY(writeFile(backupPath_, backup_));

        GameFile game(nativePath(gamePath_));
        game.open();
        qm::restoreBackup(game, nativePath(backupPath_));
        struct stat st {};
        QCOMPARE(::stat(gamePath.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
    }

    void restoreStepFails_data() {
        QTest::addColumn<Faults>("faults");
        QTest::addColumn<bool>("openBefore");
        QTest::addColumn<int>("code"); // 0: the restore still succeeds
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("openAfter");

        const auto row = [](const char* name, Faults faults, bool openBefore, int code) {
            QTest::newRow(name) << faults << openBefore << code << (code == 0)
                                << (code == 0 || openBefore);
        };
        row("open backup", {{Step::OpenForReading, 2, 1}}, true, 2);
        row("open backup, game closed", {{Step::OpenForReading, 2, 1}}, false, 2);
        row("backup size", {{Step::FileSize, kEio, 1}}, true, EIO);
        row("create temp", {{Step::CreateExclusive, 5, 1}}, true, 5);
        row("temp name taken once", {{Step::CreateExclusive, kNameTaken, 1}}, true, 0);
        row("second read", {{Step::Read, kEio, 2}}, true, EIO);
        row("short read", {{Step::Read, kShortTransfer, 1}}, true, 0);
        row("first write", {{Step::Write, 101, 1}}, true, 101);
        row("short last write", {{Step::Write, kShortTransfer, 4}}, true, 101);
        row("flush", {{Step::FlushToDisk, kEio, 1}}, true, EIO);
        row("permissions", {{Step::CopyPermissions, 5, 1}}, true, 5);
        row("close backup", {{Step::Close, kEio, 1}}, true, 0);
        row("close temp", {{Step::Close, kEio, 2}}, true, EIO);
        row("rename", {{Step::RenameReplace, 5, 1}}, true, 5);
        row("rename, game closed", {{Step::RenameReplace, 5, 1}}, false, 5);
        // The first failure is reported even when the game file cannot be reopened.
        QTest::newRow("rename and reopen")
            << Faults{{Step::RenameReplace, 5, 1}, {Step::OpenExisting, 4, 1}} << true << 5 << false
            << false;
        // Once renamed, the content is the backup's; only the reopen failed.
        QTest::newRow("reopen after rename")
            << Faults{{Step::OpenExisting, 4, 1}} << true << 4 << true << false;
    }
    void restoreStepFails() {
        QFETCH(Faults, faults);
        QFETCH(bool, openBefore);
        QFETCH(int, code);
        QFETCH(bool, restored);
        QFETCH(bool, openAfter);
        QVERIFY(writeFile(backupPath_, backup_));

        GameFile game(nativePath(gamePath_));
        if (openBefore)
            game.open();
        inject(faults);
        const auto error = failureOf([&] { qm::restoreBackup(game, nativePath(backupPath_)); });
        qm::os::clearFaults();

        if (code == 0)
            QVERIFY2(!error, error ? error->what() : "");
        else {
            QVERIFY(error);
            QCOMPARE(error->code(), code);
        }
        QCOMPARE(readFile(gamePath_), restored ? backup_ : game_);
        QCOMPARE(readFile(backupPath_), backup_);
        QCOMPARE(tempLeftovers(dir_->path()), QStringList());
        QCOMPARE(game.isOpen(), openAfter);
        if (openAfter)
            checkHandleWritesToFile(game);
    }
};

QM_REGISTER_TEST(TestBackupRestore);

#include "backup_restore_test.moc"
