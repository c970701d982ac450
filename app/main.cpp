// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QSettings>

#include "app_identity.h"
#include "qt_messages.h"
#include "start_folder.h"
#include "tform1.h"
#include "version.h"

namespace {

// The icon at every size it was drawn at, compiled in (icons/CMakeLists.txt).
QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quartermaster-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // No display name: Qt would append it to every other window's title on X11, and the
    // dialogs' captions must read exactly "Error" and "Confirm".
    QApplication::setApplicationName(kApplicationTitle);
    QApplication::setOrganizationName(kApplicationTitle);
    QApplication::setApplicationVersion(QStringLiteral(QM_VERSION));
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

    TForm1 form(messages);
    messages.setWindow(&form);
    form.show(); // runs the start-up check first
    if (form.endRequested())
        return 0;
    return QApplication::exec();
}
