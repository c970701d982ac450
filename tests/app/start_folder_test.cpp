// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "app/shell/start_folder.h"
#include "recording_messages.h"
#include "shell_checks.h"
#include "test_registry.h"

// Checks how the command line, the remembered folder and the folder dialog's answer together
// decide what the program does at start. Each row is written with placeholder paths, which Places
// turns into real ones in a temporary folder before StartFolder sees them. decide() is then
// compared on its result, on the dialogs shown and on the folder left in the settings.
// helpOrVersion() is checked apart, and where it gives an answer decide() has to give the same
// one. The declaration below lets an Action be a column of the data tables.
Q_DECLARE_METATYPE(StartFolder::Action)

namespace {

// "GAME" in a row stands for a game's folder made for the case, "ELSEWHERE" for another
// existing folder and "GONE" for a path that does not exist.
class Places {
public:
    // Lays out root/game with two files and root/elsewhere with none. "gone" is never made, so its
    // path stays missing.
    Places() {
        QDir(root_.path()).mkpath(QStringLiteral("game"));
        QDir(root_.path()).mkpath(QStringLiteral("elsewhere"));
        touch(QStringLiteral("game/vantor95.exe"));
        touch(QStringLiteral("game/readme.txt"));
    }
    // False when the temporary folder could not be made; both tests check it before they use any
    // path.
    bool valid() const { return root_.isValid(); }
    // Replaces the words wherever they stand, so "GAME/vantor95.exe" becomes the real folder
    // followed by "/vantor95.exe". The match is case-sensitive: "the game's folder" in a message
    // is left alone, and so are options and empty text. Inputs and expected values go through the
    // same call, so they can be compared.
    QString expand(QString text) const {
        text.replace(QStringLiteral("GAME"), root_.filePath(QStringLiteral("game")));
        text.replace(QStringLiteral("ELSEWHERE"), root_.filePath(QStringLiteral("elsewhere")));
        text.replace(QStringLiteral("GONE"), root_.filePath(QStringLiteral("gone")));
        return text;
    }
    QStringList expand(const QStringList& texts) const {
        QStringList result;
        for (const QString& text : texts)
            result << expand(text);
        return result;
    }
    // Kept in the temporary folder, so that a run neither reads nor changes the settings of the
    // user who starts it.
    QString settingsFile() const { return root_.filePath(QStringLiteral("settings.ini")); }

private:
    // Opening for writing creates the file and the destructor closes it, so it stays empty. The
    // row that names the game file expects it to be accepted by its name although it holds no
    // bytes.
    void touch(const QString& name) {
        QFile file(root_.filePath(name));
        file.open(QIODevice::WriteOnly);
    }
    // Removes the folder and all in it when the row ends, so no row finds what another one left.
    QTemporaryDir root_;
};

} // namespace

// Every row has its own Places, settings and recorded messages; nothing is shared between rows, so
// they can run alone or in any order.
class StartFolderTest : public QObject {
    Q_OBJECT
private slots:
    void decide_data() {
        QTest::addColumn<QStringList>("arguments"); // after the program's name
        QTest::addColumn<QString>("lastFolder");    // kept from an earlier start
        QTest::addColumn<QStringList>("chosen");    // the folder dialog's answers
        QTest::addColumn<StartFolder::Action>("action");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("shown");       // what was shown, as shell::said() puts it
        QTest::addColumn<QString>("dialogStart"); // where the folder dialog opened
        QTest::addColumn<QString>("keptFolder");  // the last folder afterwards

        using A = StartFolder::Action;
        // Stands for "nothing" in each text column: no folder, no dialog shown, no starting folder
        // or no remembered one.
        const QString none;
        // A remembered folder and a dialog answer are both at hand, and neither may be used. The
        // decision is Open with an empty folder, and the remembered one is not replaced.
        QTest::newRow("no argument: the current folder, as always")
            << QStringList{} << "ELSEWHERE" << QStringList{"GAME"} << A::Open << none << 0 << none
            << none << "ELSEWHERE";
        QTest::newRow("the game's folder") << QStringList{"GAME"} << none << QStringList{}
                                           << A::Open << "GAME" << 0 << none << none << "GAME";
        // The slash must be gone from the decision and from the kept folder alike, as both are
        // compared as text.
        QTest::newRow("the game's folder with a trailing slash")
            << QStringList{"GAME/"} << none << QStringList{} << A::Open << "GAME" << 0 << none
            << none << "GAME";
        QTest::newRow("the game file itself")
            << QStringList{"GAME/vantor95.exe"} << none << QStringList{} << A::Open << "GAME" << 0
            << none << none << "GAME";
        // The path wins over the option. Had the dialog opened, its answer would have made the
        // folder ELSEWHERE and the transcript would not be empty.
        QTest::newRow("a file from the menu entry's %f: no dialog")
            << QStringList{"--choose-folder", "GAME/vantor95.exe"} << "ELSEWHERE"
            << QStringList{"ELSEWHERE"} << A::Open << "GAME" << 0 << none << none << "GAME";
        // The file exists but has the wrong name. A refusal ends with exit code 2 and leaves the
        // remembered folder as it was.
        QTest::newRow("a file of another name")
            << QStringList{"GAME/readme.txt"} << "ELSEWHERE" << QStringList{} << A::End << none << 2
            << "error box: \"GAME/readme.txt\" is not the game file: give the game's folder or its "
               "vantor95.exe."
            << none << "ELSEWHERE";
        QTest::newRow("a missing path")
            << QStringList{"GONE"} << none << QStringList{} << A::End << none << 2
            << "error box: \"GONE\" is neither a folder nor a file." << none << none;
        QTest::newRow("two paths")
            << QStringList{"GAME", "ELSEWHERE"} << none << QStringList{} << A::End << none << 2
            << "error box: Give one folder or game file, not 2: \"GAME\", \"ELSEWHERE\"." << none
            << none;
        // The message names the option without its dashes.
        QTest::newRow("an unknown option")
            << QStringList{"--open"} << none << QStringList{} << A::End << none << 2
            << "error box: Unknown option 'open'." << none << none;
        QTest::newRow("--choose-folder, a folder chosen")
            << QStringList{"--choose-folder"} << "ELSEWHERE" << QStringList{"GAME"} << A::Open
            << "GAME" << 0 << "folder dialog: Choose the game's folder"
            << "ELSEWHERE"
            << "GAME";
        // An empty list of answers is a cancelled dialog. That is no error: the exit code is 0, no
        // error box follows and the remembered folder stays.
        QTest::newRow("--choose-folder, cancelled: a quiet end")
            << QStringList{"--choose-folder"} << "ELSEWHERE" << QStringList{} << A::End << none << 0
            << "folder dialog: Choose the game's folder"
            << "ELSEWHERE"
            << "ELSEWHERE";
        // The remembered folder no longer exists, so the dialog opens at home, and the folder
        // chosen there replaces the lost one.
        QTest::newRow("--choose-folder, the last folder gone: starts at home")
            << QStringList{"--choose-folder"} << "GONE" << QStringList{"GAME"} << A::Open << "GAME"
            << 0 << "folder dialog: Choose the game's folder" << QDir::homePath() << "GAME";
        QTest::newRow("--help") << QStringList{"--help"} << none << QStringList{} << A::ShowHelp
                                << none << 0 << none << none << none;
        QTest::newRow("--version") << QStringList{"--version"} << none << QStringList{}
                                   << A::ShowVersion << none << 0 << none << none << none;
    }
    void decide() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lastFolder);
        QFETCH(QStringList, chosen);
        QFETCH(StartFolder::Action, action);
        QFETCH(QString, folder);
        QFETCH(int, exitCode);
        QFETCH(QString, shown);
        QFETCH(QString, dialogStart);
        QFETCH(QString, keptFolder);

        Places places;
        QVERIFY(places.valid());
        QSettings settings(places.settingsFile(), QSettings::IniFormat);
        // Without a remembered folder the key is not written at all, as on a first start. Reading
        // it afterwards gives empty text, which equals an empty keptFolder.
        if (!lastFolder.isEmpty())
            settings.setValue("lastFolder", places.expand(lastFolder));
        RecordingMessages messages;
        messages.folders = places.expand(chosen);

        StartFolder start;
        // The program's name goes first, as in a real argument list; the rows hold just what
        // follows it.
        const StartFolder::Decision decision = start.decide(
            QStringList{"quartermaster"} + places.expand(arguments), messages, settings);

        QCOMPARE(decision.action, action);
        QCOMPARE(decision.folder, places.expand(folder));
        QCOMPARE(decision.exitCode, exitCode);
        // An empty text expects no dialog of any kind, not one with empty text. Otherwise exactly
        // one must have been shown.
        QCOMPARE(shell::transcript(messages),
                 shown.isEmpty() ? QStringList{} : QStringList{places.expand(shown)});
        // Stays empty when no folder dialog was opened, so this also catches one that should not
        // have appeared.
        QCOMPARE(messages.folderDialogStart, places.expand(dialogStart));
        QCOMPARE(settings.value("lastFolder").toString(), places.expand(keptFolder));
    }

    // What is answered before the GUI starts, with no display; all else waits for decide().
    void helpOrVersion_data() {
        QTest::addColumn<QStringList>("arguments"); // after the program's name
        QTest::addColumn<StartFolder::Action>("action");

        using A = StartFolder::Action;
        QTest::newRow("--help") << QStringList{"--help"} << A::ShowHelp;
        QTest::newRow("-h") << QStringList{"-h"} << A::ShowHelp;
        QTest::newRow("--version") << QStringList{"--version"} << A::ShowVersion;
        QTest::newRow("-v") << QStringList{"-v"} << A::ShowVersion;
        // Help is answered even where decide() would refuse the paths beside it, as two of them
        // are an error on their own.
        QTest::newRow("--help with paths beside it")
            << QStringList{"GAME", "--help", "ELSEWHERE"} << A::ShowHelp;
        // The order on the command line does not matter: help wins though the version was asked
        // for first.
        QTest::newRow("both: help first") << QStringList{"--version", "--help"} << A::ShowHelp;
        // From here on Open means "not answered here", not that a folder will be opened: the
        // unknown option below ends in an error box once decide() sees it.
        QTest::newRow("no argument") << QStringList{} << A::Open;
        QTest::newRow("a folder") << QStringList{"GAME"} << A::Open;
        QTest::newRow("--choose-folder") << QStringList{"--choose-folder"} << A::Open;
        QTest::newRow("an unknown option beside --help: its error box")
            << QStringList{"--open", "--help"} << A::Open;
        QTest::newRow("Qt's own -platform beside --help: the GUI takes it first")
            << QStringList{"-platform", "xcb", "--help"} << A::Open;
        // Close to --help but not the same option, so a match by prefix would fail here.
        QTest::newRow("--help-all") << QStringList{"--help-all"} << A::Open;
    }
    void helpOrVersion() {
        QFETCH(QStringList, arguments);
        QFETCH(StartFolder::Action, action);

        Places places;
        QVERIFY(places.valid());
        const QStringList command = QStringList{"quartermaster"} + places.expand(arguments);
        StartFolder start;
        QCOMPARE(start.helpOrVersion(command), action);
        // The Open rows stop here, as decide() may rightly say something else for them:
        // "--choose-folder" would show the folder dialog.
        if (action == StartFolder::Action::Open)
            return;
        // The GUI's own decision says the same, so a display changes nothing.
        QSettings settings(places.settingsFile(), QSettings::IniFormat);
        RecordingMessages messages;
        // A new StartFolder, so that nothing kept from the call above can help this one to the
        // same answer.
        QCOMPARE(StartFolder().decide(command, messages, settings).action, action);
        // Help and version are returned as actions; decide() itself must show no dialog for them.
        QCOMPARE(shell::transcript(messages), QStringList{});
    }
};

QM_REGISTER_TEST(StartFolderTest);
#include "start_folder_test.moc"
