// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/document/write_failure_text.h"

#include "app/shell/full_stop.h"
#include "app/shell/qt_text.h"
#include "gamefile/file_error.h"
#include "gamefile/game_rewrite.h"
#include "gamefile/write_words.h"

QString writeFailureText(const std::exception& failure, const std::string& gamePath,
                         const std::string& backupPath) {
    // A refusal has its complete wording already, so it is returned without the sentences on the
    // file's state added below.
    if (const std::string refused = qm::refusedWriteText(failure, qm::Speaker::Editor);
        !refused.empty())
        return QString::fromStdString(refused);
    // Ended here because further sentences are joined straight on: "Disk full" becomes "Disk full.
    // The game file was not changed."
    const QString text = withFullStop(QString::fromUtf8(failure.what()));
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    if (const auto* backup = dynamic_cast<const qm::BackupNotMade*>(&failure))
        return QStringLiteral("The backup %1 could not be made: %2 The game file was not "
                              "changed.")
            .arg(toQString(backup->backupPath()), text);
    if (qm::failedInPlace(failure))
        return text + QStringLiteral(" The game file may be partly changed; the backup ") +
               toQString(backupPath) + QStringLiteral(" holds its original values.");
    if (const auto* error = dynamic_cast<const qm::FileError*>(&failure))
        return QString::fromStdString(qm::withInUseHint(
            (text + QStringLiteral(" The game file was not changed.")).toStdString(), error->code(),
            gamePath));
    // Other exceptions get their own words alone, with no statement on the game file's state.
    return text;
}

// The qm:: prefix picks the shared wording over this function of the same name.
QString notFlushedText(const QString& what, int flushError) {
    return QString::fromStdString(
        qm::notFlushedText(what.toStdString(), qm::fileErrorText(flushError)));
}
