// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QSettings>
#include <QThreadPool>

#include "app/document/game_document.h"
#include "app/main_window/tform1.h"
#include "app/shell/app_identity.h"
#include "app/shell/qt_messages.h"
#include "app/shell/start_folder.h"
#include "app/shell/window_icon.h"
#include "gamefile/game_files.h"
#include "version.h"

namespace {

// The icon at every size it was drawn at, compiled in (icons/icons.cmake), each read when
// a window wants it.
QIcon applicationIcon() {
    return QIcon(new WindowIconEngine(QStringLiteral(":/icons/quartermaster-%1.rgba"),
                                      {16, 24, 32, 48, 64, 128, 256}));
}

// --help and --version need no display: when the command line asks for either, its text
// is shown on a QCoreApplication (a message box on Windows, as Qt does) and the program
// ends here. Anything else, a wrong argument too, is left to the GUI.
void answerHelpOrVersion(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    StartFolder start;
    const StartFolder::Action action = start.helpOrVersion(arguments);
    if (action == StartFolder::Action::Open)
        return;
    // The help's usage line names the program as the application's arguments do.
    const QCoreApplication core(argc, argv);
    if (action == StartFolder::Action::ShowHelp)
        start.showHelp();
    start.showVersion();
}

} // namespace

int main(int argc, char* argv[]) {
    // No display name: Qt would append it to every other window's title on X11, and the
    // dialogs' captions must read exactly "Error" and "Confirm".
    QCoreApplication::setApplicationName(kApplicationTitle);
    QCoreApplication::setOrganizationName(kApplicationTitle);
    QCoreApplication::setApplicationVersion(QStringLiteral(QM_VERSION));
    answerHelpOrVersion(argc, argv);

    QApplication application(argc, argv);
    // Qt's painter hands the pieces of a long fill (the tab control's frame has some) to the
    // global thread pool, a new thread for each piece up to one a core, and each thread
    // keeps a stack and a malloc arena. The editor's windows are small: one helper paints
    // them as fast, and every pixel the same.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setWindowIcon(applicationIcon());

    QtMessages messages;
    QSettings settings;
    StartFolder start;
    const StartFolder::Decision decision =
        start.decide(QApplication::arguments(), messages, settings);
    switch (decision.action) {
    case StartFolder::Action::ShowHelp:
        start.showHelp();
    case StartFolder::Action::ShowVersion:
        start.showVersion();
    case StartFolder::Action::End:
        return decision.exitCode;
    case StartFolder::Action::Open:
        break;
    }
    // The game file and its backup are named relative to the folder worked in.
    if (!decision.folder.isEmpty() && !QDir::setCurrent(decision.folder)) {
        messages.showErrorBox(QStringLiteral("Cannot work in \"%1\": the folder cannot be entered.")
                                  .arg(QDir::toNativeSeparators(decision.folder)));
        return 2;
    }

    // The open game outlives every window that works on it: declared first, it goes last.
    GameDocument document(messages, qm::kGameFileName, qm::kBackupFileName, qm::kHistoryFileName);
    TForm1 form(document, messages);
    messages.setWindow(&form);
    form.show(); // runs the start-up check first
    if (form.endRequested())
        return 0;
    return QApplication::exec();
}
