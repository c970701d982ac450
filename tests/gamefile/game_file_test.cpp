#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>
#include <memory>

#include "fixture.h"
#include "gamefile/errno_map.h"
#include "gamefile/game_file.h"
#include "test_registry.h"

using qm::GameFile;
using qm::os::Step;
using namespace qmtest;

namespace {

using Primitive = std::function<void(GameFile&)>;

Primitive primitive(const QString& name) {
    if (name == "seek")
        return [](GameFile& f) { f.seek(4); };
    if (name == "readByte")
        return [](GameFile& f) { f.readByte(); };
    if (name == "writeByte")
        return [](GameFile& f) { f.writeByte(9); };
    if (name == "readWord")
        return [](GameFile& f) { f.readWord(); };
    return [](GameFile& f) { f.writeWord(0x0909); };
}

} // namespace

class TestGameFile : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    QByteArray content_;

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        path_ = dir_->filePath("vantor95.exe");
        content_ = makeContent(64, 7);
        QVERIFY(writeFile(path_, content_));
    }
    void cleanup() {
        qm::os::clearFaults();
        dir_.reset();
    }

    void writeThenRead_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("word");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("onDisk");

        QTest::newRow("byte at start") << qint64(0) << false << 0xAB << QByteArray("\xAB", 1);
        QTest::newRow("byte at last") << qint64(63) << false << 0x00 << QByteArray(1, '\0');
        QTest::newRow("word low byte first")
            << qint64(10) << true << 0x012C << QByteArray("\x2C\x01");
        QTest::newRow("word high byte set")
            << qint64(20) << true << 0xFF00 << QByteArray("\x00\xFF", 2);
        QTest::newRow("word in last two bytes")
            << qint64(62) << true << 0xBEEF << QByteArray("\xEF\xBE");
    }
    void writeThenRead() {
        QFETCH(qint64, offset);
        QFETCH(bool, word);
        QFETCH(int, value);
        QFETCH(QByteArray, onDisk);

        {
            GameFile file(nativePath(path_));
            file.open();
            file.seek(offset);
            if (word)
                file.writeWord(static_cast<std::uint16_t>(value));
            else
                file.writeByte(static_cast<std::uint8_t>(value));
        }
        QByteArray expected = content_;
        expected.replace(offset, onDisk.size(), onDisk);
        QCOMPARE(readFile(path_), expected);

        GameFile again(nativePath(path_));
        again.open();
        again.seek(offset);
        QCOMPARE(word ? int(again.readWord()) : int(again.readByte()), value);
    }

    void readWordTakesLowByteFirst() {
        QVERIFY(writeFile(path_, QByteArray("\x2C\x01\xFF", 3)));
        GameFile file(nativePath(path_));
        file.open();
        QCOMPARE(file.readWord(), std::uint16_t(300));
        // Past the last byte the missing high byte reads as 0, without a failure.
        QCOMPARE(file.readWord(), std::uint16_t(0xFF));
        QCOMPARE(file.readWord(), std::uint16_t(0));
    }

    void readByteAtOrPastEnd_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("offset");

        QTest::newRow("at end") << makeContent(64, 7) << qint64(64);
        QTest::newRow("beyond end") << makeContent(64, 7) << qint64(1000);
        QTest::newRow("empty file") << QByteArray() << qint64(0);
    }
    void readByteAtOrPastEnd() {
        QFETCH(QByteArray, content);
        QFETCH(qint64, offset);

        QVERIFY(writeFile(path_, content));
        GameFile file(nativePath(path_));
        file.open();
        file.seek(offset);
        const auto error = failureOf([&] { file.readByte(); });
        QVERIFY(error);
        QCOMPARE(error->code(), 100);
        QVERIFY(file.isOpen());
    }

    void writePastEndLengthensFile_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("word");
        QTest::addColumn<qint64>("newSize");

        QTest::newRow("byte right after end") << qint64(64) << false << qint64(65);
        QTest::newRow("byte with a gap") << qint64(70) << false << qint64(71);
        QTest::newRow("word straddling end") << qint64(63) << true << qint64(65);
        QTest::newRow("word with a gap") << qint64(100) << true << qint64(102);
    }
    void writePastEndLengthensFile() {
        QFETCH(qint64, offset);
        QFETCH(bool, word);
        QFETCH(qint64, newSize);

        {
            GameFile file(nativePath(path_));
            file.open();
            file.seek(offset);
            if (word)
                file.writeWord(0x0201);
            else
                file.writeByte(0x01);
        }
        const QByteArray onDisk = readFile(path_);
        QCOMPARE(onDisk.size(), newSize);
        QCOMPARE(onDisk.left(qMin<qint64>(offset, 64)), content_.left(offset));
        for (qint64 i = 64; i < offset; ++i)
            QCOMPARE(onDisk[i], '\0');
        QCOMPARE(onDisk[offset], '\x01');
        if (word)
            QCOMPARE(onDisk[offset + 1], '\x02');
    }

    void primitivesNeedOpenFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("closedAfterOpen");

        for (const char* name : {"seek", "readByte", "writeByte", "readWord", "writeWord"}) {
            QTest::addRow("%s, never opened", name) << QString(name) << false;
            QTest::addRow("%s, closed", name) << QString(name) << true;
        }
    }
    void primitivesNeedOpenFile() {
        QFETCH(QString, name);
        QFETCH(bool, closedAfterOpen);

        GameFile file(nativePath(path_));
        if (closedAfterOpen) {
            file.open();
            file.close();
        }
        const auto error = failureOf([&] { primitive(name)(file); });
        QVERIFY(error);
        QCOMPARE(error->code(), 103);
        QCOMPARE(QString(error->what()), "I/O error 103");
        QCOMPARE(readFile(path_), content_);
    }

    // Each primitive is a single OS request: with the second request set to fail,
    // the first call goes through and the next one fails.
    void eachPrimitiveIsOneRequest_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Step>("step");

        QTest::newRow("seek") << "seek" << Step::Seek;
        QTest::newRow("readByte") << "readByte" << Step::Read;
        QTest::newRow("writeByte") << "writeByte" << Step::Write;
        QTest::newRow("readWord") << "readWord" << Step::Read;
        QTest::newRow("writeWord") << "writeWord" << Step::Write;
    }
    void eachPrimitiveIsOneRequest() {
        QFETCH(QString, name);
        QFETCH(Step, step);

        GameFile file(nativePath(path_));
        file.open();
        qm::os::injectFault(step, qm::unmappedOsError(EIO), 2);
        primitive(name)(file);
        const auto error = failureOf([&] { primitive(name)(file); });
        QVERIFY(error);
        QCOMPARE(error->code(), EIO);
        QCOMPARE(QString(error->what()), QStringLiteral("I/O error %1").arg(EIO));
    }

    void shortWriteIsDiskFull_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("writeWord") << "writeWord";
        QTest::newRow("writeByte") << "writeByte";
    }
    void shortWriteIsDiskFull() {
        QFETCH(QString, name);

        GameFile file(nativePath(path_));
        file.open();
        qm::os::injectFault(Step::Write, qm::os::kShortTransfer);
        const auto error = failureOf([&] { primitive(name)(file); });
        QVERIFY(error);
        QCOMPARE(error->code(), 101);
        QCOMPARE(QString(error->what()), "Disk full");
    }

    void failedOpenLeavesFileClosed_data() {
        QTest::addColumn<bool>("replaceWithFolder");
        QTest::addColumn<int>("code");
        QTest::newRow("file removed") << false << 2;
        QTest::newRow("folder with the name") << true << 5;
    }
    void failedOpenLeavesFileClosed() {
        QFETCH(bool, replaceWithFolder);
        QFETCH(int, code);

        GameFile file(nativePath(path_));
        file.open();
        QVERIFY(QFile::remove(path_));
        if (replaceWithFolder)
            QVERIFY(QDir(dir_->path()).mkdir("vantor95.exe"));

        const auto error = failureOf([&] { file.open(); });
        QVERIFY(error);
        QCOMPARE(error->code(), code);
        QVERIFY(!file.isOpen());
        const auto notOpen = failureOf([&] { file.readByte(); });
        QVERIFY(notOpen);
        QCOMPARE(notOpen->code(), 103);
    }
};

QM_REGISTER_TEST(TestGameFile);

#include "game_file_test.moc"
