#include <QTest>

#include <cerrno>

#include "gamefile/errno_map.h"
#include "gamefile/file_error.h"
#include "test_registry.h"

using qm::FileError;

class TestFileError : public QObject {
    Q_OBJECT

private slots:
    void text_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");

        QTest::newRow("2") << 2 << 2 << "File not found";
        QTest::newRow("3") << 3 << 3 << "Invalid filename";
        QTest::newRow("4") << 4 << 4 << "Too many open files";
        QTest::newRow("5") << 5 << 5 << "File access denied";
        QTest::newRow("100") << 100 << 100 << "Read beyond end of file";
        QTest::newRow("101") << 101 << 101 << "Disk full";
        QTest::newRow("103 not open") << 103 << 103 << "I/O error 103";
        QTest::newRow("unknown 1") << 1 << 1 << "I/O error 1";
        QTest::newRow("unknown 112") << 112 << 112 << "I/O error 112";
        QTest::newRow("unmapped OS 5") << qm::unmappedOsError(5) << 5 << "I/O error 5";
        QTest::newRow("unmapped OS 101") << qm::unmappedOsError(101) << 101 << "I/O error 101";
    }
    void text() {
        QFETCH(int, given);
        QFETCH(int, code);
        QFETCH(QString, text);

        QCOMPARE(QString::fromStdString(qm::fileErrorText(given)), text);
        const FileError error(given);
        QCOMPARE(error.code(), code);
        QCOMPARE(QString::fromUtf8(error.what()), text);
    }

    void errnoMapping_data() {
        QTest::addColumn<int>("err");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");

        QTest::newRow("ENOENT") << ENOENT << 2 << "File not found";
        QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 3 << "Invalid filename";
        QTest::newRow("EMFILE") << EMFILE << 4 << "Too many open files";
        QTest::newRow("ENFILE") << ENFILE << 4 << "Too many open files";
        for (const auto& [name, err] : {std::pair{"EACCES", EACCES},
                                        {"EPERM", EPERM},
                                        {"EROFS", EROFS},
                                        {"EISDIR", EISDIR},
                                        {"ENOTDIR", ENOTDIR},
                                        {"EBUSY", EBUSY}})
            QTest::newRow(name) << err << 5 << "File access denied";
        QTest::newRow("ENOSPC") << ENOSPC << 101 << "Disk full";
#ifdef EDQUOT
        QTest::newRow("EDQUOT") << EDQUOT << 101 << "Disk full";
#endif
        // Unmapped numbers keep their value and never borrow a table text.
        QTest::newRow("EIO") << EIO << EIO << QStringLiteral("I/O error %1").arg(EIO);
        QTest::newRow("EINVAL") << EINVAL << EINVAL << QStringLiteral("I/O error %1").arg(EINVAL);
        QTest::newRow("EEXIST") << EEXIST << EEXIST << QStringLiteral("I/O error %1").arg(EEXIST);
    }
    void errnoMapping() {
        QFETCH(int, err);
        QFETCH(int, code);
        QFETCH(QString, text);

        const FileError error(qm::os::translateErrno(err));
        QCOMPARE(error.code(), code);
        QCOMPARE(QString::fromUtf8(error.what()), text);
    }
};

QM_REGISTER_TEST(TestFileError);

#include "file_error_test.moc"
