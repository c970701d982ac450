#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "fixture.h"
#include "gamefile/backup.h"
#include "gamefile/game_file.h"
#include "gamefile/open_game.h"
#include "test_registry.h"

using qm::GameFile;
using qm::OpenOutcome;
using qm::os::Step;
using namespace qmtest;

// Runs in a temporary current directory with the names the program uses.
class TestOpenGame : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString previousDir_;

    static constexpr const char* kGame = "vantor95.exe";
    static constexpr const char* kBackup = "default.dat";

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        previousDir_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_->path()));
    }
    void cleanup() {
        qm::os::clearFaults();
        QDir::setCurrent(previousDir_);
        dir_.reset();
    }

    void firstRunMakesBackup() {
        const QByteArray content = makeContent(5000, 1);
        QVERIFY(writeFile(kGame, content));

        GameFile game(kGame);
        QCOMPARE(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
        QVERIFY(game.isOpen());
        QCOMPARE(readFile(kBackup), content);
        QCOMPARE(tempLeftovers("."), QStringList());
    }

    void existingBackupIsLeftAlone() {
        const QByteArray original = makeContent(3000, 2);
        QVERIFY(writeFile(kBackup, original));
        QVERIFY(writeFile(kGame, makeContent(4000, 3)));

        GameFile game(kGame);
        QCOMPARE(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
        QVERIFY(game.isOpen());
        game.seek(0);
        game.writeByte(1);
        QCOMPARE(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
        QCOMPARE(readFile(kBackup), original);
    }

    void missingGame_data() {
        QTest::addColumn<bool>("withBackup");
        QTest::addColumn<bool>("folderNamedLikeGame");

        QTest::newRow("no backup") << false << false;
        QTest::newRow("with backup") << true << false;
        QTest::newRow("folder named like the game") << false << true;
    }
    void missingGame() {
        QFETCH(bool, withBackup);
        QFETCH(bool, folderNamedLikeGame);

        const QByteArray original = makeContent(100, 4);
        if (withBackup)
            QVERIFY(writeFile(kBackup, original));
        if (folderNamedLikeGame)
            QVERIFY(QDir().mkdir(kGame));

        QVERIFY(!qm::fileExists(kGame));
        GameFile game(kGame);
        QCOMPARE(qm::openGameAndBackup(game, kBackup), OpenOutcome::GameMissing);
        QVERIFY(!game.isOpen());
        QCOMPARE(QFile::exists(kBackup), withBackup);
        if (withBackup)
            QCOMPARE(readFile(kBackup), original);
    }

    void backupRemovedByHandIsMadeAgain() {
        QVERIFY(writeFile(kGame, makeContent(3000, 5)));
        GameFile game(kGame);
        QCOMPARE(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
        game.seek(2999);
        game.writeByte(0xEE);
        QVERIFY(QFile::remove(kBackup));

        QCOMPARE(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
        QVERIFY(game.isOpen());
        const QByteArray current = readFile(kGame);
        QCOMPARE(current[2999], '\xEE');
        QCOMPARE(readFile(kBackup), current);
    }

    void emptyGameFile() {
        QVERIFY(writeFile(kGame, {}));
        GameFile game(kGame);
        QCOMPARE(qm::openGameAndBackup(game, kBackup), OpenOutcome::Opened);
        QVERIFY(QFile::exists(kBackup));
        QCOMPARE(QFileInfo(kBackup).size(), 0);
        const auto error = failureOf([&] { game.readByte(); });
        QVERIFY(error);
        QCOMPARE(error->code(), 100);
    }

    // A failed step is reported as it is; what already happened is not undone.
    void failedStep_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<bool>("openAfter");

        QTest::newRow("open") << Step::OpenExisting << false;
        QTest::newRow("backup") << Step::CreateExclusive << true;
    }
    void failedStep() {
        QFETCH(Step, step);
        QFETCH(bool, openAfter);

        const QByteArray content = makeContent(500, 6);
        QVERIFY(writeFile(kGame, content));
        GameFile game(kGame);
        qm::os::injectFault(step, qm::kFileAccessDenied);

        const auto error = failureOf([&] { qm::openGameAndBackup(game, kBackup); });
        QVERIFY(error);
        QCOMPARE(error->code(), 5);
        QCOMPARE(game.isOpen(), openAfter);
        QVERIFY(!QFile::exists(kBackup));
        QCOMPARE(readFile(kGame), content);
    }
};

QM_REGISTER_TEST(TestOpenGame);

#include "open_game_test.moc"
