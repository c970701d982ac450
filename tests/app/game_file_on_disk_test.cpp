// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "app/widgets/code_list.h"
#include "gamefile/file_error.h"
#include "gamefile/platform.h"
#include "shell_checks.h"
#include "test_registry.h"

using namespace shell;
using qm::os::Step;

namespace {

#ifndef _WIN32
// Another program puts a new file in place of the game file: written beside it, then
// renamed over it, as file managers and installers do.
void replaceOnDisk(FormFixture& f, const QByteArray& bytes) {
    const QString fresh = f.dir.path() + "/vantor95.exe.new";
    writeFile(fresh, bytes);
    QCOMPARE(::rename(QFile::encodeName(fresh).constData(),
                      QFile::encodeName(f.dir.gamePath()).constData()),
             0);
}

// A second name for the file the editor opened, to see whether it was written after
// the name "vantor95.exe" moved on.
QString keepOldFile(FormFixture& f) {
    const QString old = f.dir.path() + "/old.exe";
    if (::link(QFile::encodeName(f.dir.gamePath()).constData(),
               QFile::encodeName(old).constData()) != 0)
        qFatal("cannot link the game file");
    return old;
}

QByteArray withGrenadierCost(QByteArray bytes, int low, int high) {
    bytes[kGrenadierCost] = static_cast<char>(low);
    bytes[kGrenadierCost + 1] = static_cast<char>(high);
    return bytes;
}
#endif

} // namespace

// What the pages do when the game file on disk is not what the editor opened, or a load
// of it fails part-way.
class GameFileOnDiskTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { qm::os::clearFaults(); }

    // Loads and saves reach the file the name holds now, never the replaced one.
    void replacedGameIsFollowed() {
#ifdef _WIN32
        QSKIP("Windows refuses to replace or delete a file another program has open, so the "
              "game file cannot move on under the editor");
#else
        FormFixture f;
        f.open();
        chooseGrenadier(f);
        const QString old = keepOldFile(f);
        const QByteArray oldBytes = f.dir.gameBytes();

        replaceOnDisk(f, withGrenadierCost(oldBytes, 77, 0));
        f.messages.clear();
        chooseGrenadier(f);
        QCOMPARE(grenadierCost(f)->text(), QString("77"));

        grenadierCost(f)->setValue(600);
        f.form->Panel2Click();
        QCOMPARE(transcript(f.messages),
                 QStringList({said(Kind::Message, "Infantry Data has been saved")}));
        QCOMPARE(f.dir.bytesAt(kGrenadierCost, 2), QList<int>({88, 2}));
        QVERIFY(fileBytes(old) == oldBytes);

        // A save right after another replacement, with no load in between.
        replaceOnDisk(f, oldBytes);
        f.form->Panel2Click();
        QCOMPARE(f.dir.bytesAt(kGrenadierCost, 2), QList<int>({88, 2}));
        QVERIFY(fileBytes(old) == oldBytes);
#endif
    }

    // The name now holds nothing: the save says why and writes nowhere.
    void replacedGameGoneStopsSave() {
#ifdef _WIN32
        QSKIP("Windows refuses to replace or delete a file another program has open, so the "
              "game file cannot move on under the editor");
#else
        FormFixture f;
        f.open();
        chooseGrenadier(f);
        const QString old = keepOldFile(f);
        const QByteArray oldBytes = f.dir.gameBytes();
        QVERIFY(QFile::remove(f.dir.gamePath()));

        f.messages.clear();
        grenadierCost(f)->setValue(600);
        f.form->Panel2Click();
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::ErrorBox, "File not found.")}));
        QVERIFY(fileBytes(old) == oldBytes);
        QVERIFY(!QFile::exists(f.dir.gamePath()));
        QVERIFY(!f.form->document().isOpen());
#endif
    }

    void failedLoadLeavesNoUnitToSave_data() {
        QTest::addColumn<bool>("cutShort");
        QTest::addColumn<QString>("error");
        // The fourth byte read is Build Level: three fields already show the new unit.
        QTest::newRow("read refused") << false << "I/O error 5.";
        // The file ends inside Cost: its word reads short, Sight finds no byte.
        QTest::newRow("file ends inside the record") << true << "Read beyond end of file.";
    }
    void failedLoadLeavesNoUnitToSave() {
        QFETCH(bool, cutShort);
        QFETCH(QString, error);
        FormFixture f;
        f.open();
        chooseUnit(infantryChooser(f), 0); // "Minigunner" first, so the page holds values
        if (cutShort)
            QVERIFY(QFile::resize(f.dir.gamePath(), kGrenadierCost + 1));
        else
            qm::os::injectFault(Step::Read, qm::unmappedOsError(5), 4);
        const QByteArray before = f.dir.gameBytes();

        f.messages.clear();
        chooseGrenadier(f);
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::ErrorBox, error)}));
        QCOMPARE(infantryChooser(f)->currentIndex(), -1);
        QCOMPARE(infantryChooser(f)->currentText(), QString("Choose Unit"));

        f.messages.clear();
        f.form->Panel2Click();
        QCOMPARE(transcript(f.messages), QStringList());
        QVERIFY(f.dir.gameBytes() == before);
    }

    // A page that would fail its range check still says first that the file is not open.
    void saveWhileNotOpenReportsThatFirst() {
        FormFixture f;
        f.open();
        chooseGrenadier(f);
        f.control<CodeList>("ComboBox22")->selectIndex(-1); // a range failure in waiting
        qm::os::injectFault(Step::OpenExisting, qm::kFileAccessDenied);
        QTest::mouseClick(f.control<QPushButton>("Button5"), Qt::LeftButton);
        QVERIFY(!f.form->document().isOpen());
        const QByteArray before = f.dir.gameBytes();

        f.messages.clear();
        f.form->Panel2Click();
        QCOMPARE(transcript(f.messages), QStringList({said(Kind::ErrorBox, "I/O error 103.")}));
        QVERIFY(f.dir.gameBytes() == before);
    }
};

QM_REGISTER_TEST(GameFileOnDiskTest);
#include "game_file_on_disk_test.moc"
