// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/start_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "app/shell/messages.h"
#include "gamefile/game_files.h"

namespace {

// Settles which folder the editor starts in, from the command line, the folder dialog or neither.
// helpOrVersion only looks for a request for text; decide parses the arguments again, so it does
// not need that call first. Both fill the same parser_, and textAsked reads what the latest parse
// left there. decide goes through bad arguments, help or version, a given path, the choose-folder
// option and lastly no folder at all, and the first that applies settles the result.
const QString kLastFolderKey = QStringLiteral("lastFolder");

// Windows finds the game file whatever the case of its name; elsewhere the name is exact.
constexpr Qt::CaseSensitivity kFileNameCase =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

} // namespace

StartFolder::StartFolder()
    : chooseFolder_(QStringLiteral("choose-folder"),
                    QStringLiteral("Ask for the game's folder when none is given (as a menu "
                                   "entry starts the editor).")) {
    const QString gameFile = QString::fromStdString(qm::kGameFileName);
    parser_.setApplicationDescription(
        QStringLiteral("Edits the unit statistics in %1 and keeps a backup of it as %2.\n"
                       "Without an argument it works in the current folder.")
            .arg(gameFile, QString::fromStdString(qm::kBackupFileName)));
    // These two add the options under the names "help" and "version", which textAsked looks up.
    parser_.addHelpOption();
    parser_.addVersionOption();
    parser_.addOption(chooseFolder_);
    parser_.addPositionalArgument(
        QStringLiteral("FOLDER|GAME_FILE"),
        QStringLiteral("The game's folder, or its %1, to work in.").arg(gameFile),
        QStringLiteral("[FOLDER | GAME_FILE]"));
}

// Arguments that do not parse give Open without a message; decide meets the same error and reports
// it. Unlike process, parse neither prints nor exits by itself.
StartFolder::Action StartFolder::helpOrVersion(const QStringList& arguments) {
    return parser_.parse(arguments) ? textAsked() : Action::Open;
}

// Needs a parse beforehand. Help wins when both options are given.
StartFolder::Action StartFolder::textAsked() const {
    if (parser_.isSet(QStringLiteral("help")))
        return Action::ShowHelp;
    if (parser_.isSet(QStringLiteral("version")))
        return Action::ShowVersion;
    return Action::Open;
}

StartFolder::Decision StartFolder::decide(const QStringList& arguments, Messages& messages,
                                          QSettings& settings) {
    // Shows the error, then ends with 2, where a cancelled dialog ends with 0.
    const auto fail = [&messages](const QString& text) {
        messages.showErrorBox(text);
        return Decision{Action::End, {}, 2};
    };
    if (!parser_.parse(arguments))
        return fail(parser_.errorText()); // Qt's own words, with their full stop
    if (const Action text = textAsked(); text != Action::Open)
        return {text, {}, 0};

    const QStringList paths = parser_.positionalArguments();
    if (paths.size() > 1)
        return fail(QStringLiteral("Give one folder or game file, not %1: \"%2\".")
                        .arg(paths.size())
                        .arg(paths.join(QStringLiteral("\", \""))));

    QString folder;
    if (paths.size() == 1) {
        const QFileInfo path(paths.first());
        // The order of these tests matters: the name is compared only once the path is known to
        // exist and not to be a folder, so each mistake gets its own message.
        if (path.isDir()) {
            folder = path.absoluteFilePath();
        } else if (!path.exists()) {
            return fail(
                QStringLiteral("\"%1\" is neither a folder nor a file.").arg(paths.first()));
        } else if (path.fileName().compare(QString::fromStdString(qm::kGameFileName),
                                           kFileNameCase) != 0) {
            return fail(QStringLiteral("\"%1\" is not the game file: give the game's folder or "
                                       "its %2.")
                            .arg(paths.first(), QString::fromStdString(qm::kGameFileName)));
        } else {
            // Drops the file name and resolves a relative path: a game file given as "data/NAME"
            // from "/home" yields "/home/data".
            folder = path.absolutePath();
        }
    } else if (parser_.isSet(chooseFolder_)) {
        // With nothing remembered, or a folder that has since gone, the isDir test fails and the
        // dialog starts in the home folder.
        const QString last = settings.value(kLastFolderKey).toString();
        folder = messages.chooseFolder(QStringLiteral("Choose the game's folder"),
                                       QFileInfo(last).isDir() ? last : QDir::homePath());
        // Cancelling is no error, and it leaves the remembered folder as it was.
        if (folder.isEmpty())
            return {Action::End, {}, 0};
    } else {
        // The empty folder means that none was named. Returning here also keeps the remembered
        // folder from being overwritten.
        return {Action::Open, {}, 0};
    }
    // Reached only with a folder given or chosen. cleanPath removes dot parts and doubled
    // separators, so "/games/a/../b" is remembered and returned as "/games/b".
    settings.setValue(kLastFolderKey, QDir::cleanPath(folder));
    return {Action::Open, QDir::cleanPath(folder), 0};
}
