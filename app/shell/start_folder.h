// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class Messages;
class QSettings;

// Where the editor works, from its command line: the game's folder, the game file itself
// (what a file manager's "Open With" and a drop onto the program pass), or a folder the
// player picks. The game file and its backup are named relative to that folder.
class StartFolder {
public:
    enum class Action {
        Open,        // work in `folder`; empty: the current folder, as without arguments
        End,         // end now with `exitCode`: a wrong argument was shown, or Cancel
        ShowHelp,    // --help
        ShowVersion, // --version
    };
    struct Decision {
        Action action = Action::Open;
        QString folder;
        int exitCode = 0;
    };

    StartFolder();

    // Decides from `arguments` (the program's name first). Errors and the folder dialog go
    // through `messages`; `settings` keeps the folder used last, where the dialog starts.
    Decision decide(const QStringList& arguments, Messages& messages, QSettings& settings);

    // Whether `arguments` ask for --help or --version, which need no display and so are
    // answered before the GUI starts: ShowHelp or ShowVersion, as decide() would say. Open
    // for anything else, a wrong argument too, which decide() then judges as always.
    Action helpOrVersion(const QStringList& arguments);

    // As any Qt program shows them (a message box on Windows); both end the program.
    [[noreturn]] void showHelp() { parser_.showHelp(0); }
    [[noreturn]] void showVersion() { parser_.showVersion(); }

private:
    // After a parse: ShowHelp, ShowVersion, or Open when neither was asked.
    Action textAsked() const;

    QCommandLineParser parser_;
    QCommandLineOption chooseFolder_;
};
