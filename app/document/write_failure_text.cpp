// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/document/write_failure_text.h"

#include "app/shell/full_stop.h"
#include "app/shell/qt_text.h"
#include "gamefile/file_error.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_rewrite.h"

QString writeFailureText(const std::exception& failure, const std::string& backupPath) {
    if (const auto* inUse = dynamic_cast<const qm::FileInUse*>(&failure))
        return inUse->byRewrite()
                   ? QStringLiteral("Another import is changing the game file. Try again when "
                                    "it is done; nothing was changed.")
                   : QStringLiteral("The game file is open in another Quartermaster window. "
                                    "Close it there first; nothing was changed.");
    if (dynamic_cast<const qm::FileKeptChanging*>(&failure))
        return QStringLiteral(
            "The game file changed while it was being read; nothing was changed.");
    const QString text = withFullStop(QString::fromUtf8(failure.what()));
    if (const auto* backup = dynamic_cast<const qm::BackupNotMade*>(&failure))
        return QStringLiteral("The backup %1 could not be made: %2 The game file was not "
                              "changed.")
            .arg(toQString(backup->backupPath()), text);
    if (const auto* step = dynamic_cast<const qm::FileStepError*>(&failure);
        step &&
        (step->step() == qm::FileStep::WriteInPlace || step->step() == qm::FileStep::FlushInPlace))
        return text + QStringLiteral(" The game file may be partly changed; the backup ") +
               toQString(backupPath) + QStringLiteral(" holds its original values.");
    if (const auto* error = dynamic_cast<const qm::FileError*>(&failure)) {
        const std::string hint = qm::inUseHint(error->code());
        return text + QStringLiteral(" The game file was not changed.") +
               (hint.empty() ? QString() : QLatin1Char(' ') + QString::fromStdString(hint));
    }
    return text;
}

QString notFlushedText(int flushError) {
    return QStringLiteral("the folder could not be flushed to disk: %1")
        .arg(withFullStop(QString::fromStdString(qm::fileErrorText(flushError))));
}
