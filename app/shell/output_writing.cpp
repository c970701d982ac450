// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shell/output_writing.h"

#include <QDir>
#include <span>

#include "app/shell/full_stop.h"
#include "app/shell/messages.h"
#include "gamefile/file_error.h"
#include "gamefile/output_file.h"

namespace {

// Guards and performs the writing of output files, and puts the reason for a refusal or a file
// error in the error box. refusedAsOutput tests a path without writing; writeOutput can still meet
// a refusal, since the path may change in between. Both word a refusal through refusalText. Their
// results have opposite senses: true from refusedAsOutput means the path is no good, true from
// writeOutput means the file was written.
QString refusalText(qm::OutputRefusal why, qm::GamesOwnFile which, const QString& shown,
                    const QString& what) {
    switch (why) {
    // There is nothing to say for None, so it falls out to the empty text at the end.
    case qm::OutputRefusal::None:
        break;
    // Only this case looks at which; the other reasons do not depend on it.
    case qm::OutputRefusal::GamesOwn:
        return QStringLiteral("%1 is %2, and %3 must not take its place; nothing was written.")
            .arg(shown,
                 which == qm::GamesOwnFile::History
                     ? QStringLiteral("the history of the game file's writes")
                     : QStringLiteral("the game file or its backup"),
                 what);
    case qm::OutputRefusal::Folder:
        return QStringLiteral("Cannot write %1: it is a folder, not a file.").arg(shown);
    case qm::OutputRefusal::Stream:
        return QStringLiteral("Cannot write %1: it is a pipe or a device, and the editor "
                              "writes files only.")
            .arg(shown);
    }
    return {};
}

} // namespace

bool refusedAsOutput(Messages& messages, const QString& path, const QString& what) {
    const std::string name = path.toStdString();
    // The stream mode has to match the one writeOutput passes, or a path accepted here could be
    // refused there.
    const qm::OutputRefusal why = qm::outputRefusal(name, qm::Streams::Refuse);
    if (why == qm::OutputRefusal::None)
        return false;
    messages.showErrorBox(
        refusalText(why, qm::gamesOwnFile(name), QDir::toNativeSeparators(path), what));
    return true;
}

bool writeOutput(Messages& messages, const QString& path, const QByteArray& bytes,
                 const QString& what) {
    const QString shown = QDir::toNativeSeparators(path);
    try {
        // The span borrows the array's memory without copying it, so bytes must stay unchanged
        // until the call returns.
        qm::writeOutputFile(path.toStdString(),
                            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                      static_cast<std::size_t>(bytes.size())),
                            qm::Streams::Refuse);
        return true;
    } catch (const qm::OutputRefused& refused) {
        // It became one of those since it was chosen.
        messages.showErrorBox(refusalText(refused.why(), refused.which(), shown, what));
    } catch (const qm::FileError& error) {
        messages.showErrorBox(QStringLiteral("Cannot write %1: %2")
                                  .arg(shown, withFullStop(QString::fromUtf8(error.what()))));
    }
    // Reached only after one of the two failures above was shown; an exception of any other type
    // passes on to the caller.
    return false;
}
