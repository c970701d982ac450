// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/game_file_procedures.h"

#include "app/document/game_document.h"
#include "app/shell/full_stop.h"
#include "app/shell/guarded.h"
#include "app/shell/messages.h"
#include "gamefile/backup.h"

// Runs the opening and the restoring of the game file as the player sees them: the document does
// the work, and each outcome becomes a message. Both bodies are lambdas given to runGuarded, so a
// return inside one ends the lambda. The open answers the window through the two steps, of which
// one run calls at most one: end when the game is missing, enableDefaultAll once it is open.
void openProcedure(GameDocument& document, Messages& messages, const OpenSteps& steps) {
    runGuarded(messages, [&] {
        const qm::OpenResult opened = document.open();
        if (opened == qm::OpenOutcome::GameMissing) {
            messages.showErrorDialog(QStringLiteral(
                "Could not locate Vantor95.exe! Make sure this editor is in your Vantor "
                "directory"));
            steps.end();
            return;
        }
        steps.enableDefaultAll();
        messages.showMessage(
            QStringLiteral("Vantor95.EXE Opened Succesfully. Remember to manually backup your "
                           "Vantor95 executable, as this program is still beta"));
        // An unfit backup does not undo the open: the game stays open, and this box adds the
        // reason.
        if (opened.unfitBackup)
            messages.showErrorBox(
                withFullStop(QString::fromUtf8(opened.unfitBackup->what())) +
                QStringLiteral(" It is left as it is; Default All, Reset unit to default and "
                               "the markers do not use it."));
    });
}

void restoreProcedure(GameDocument& document, Messages& messages) {
    runGuarded(messages, [&] {
        // Comes before the question, so that nobody confirms a restore with no backup to read.
        if (!qm::fileExists(document.backupPath())) {
            messages.showMessage(QStringLiteral(
                "If you get this message, refer to the Readme file for a solution. Error 001"));
            return;
        }
        if (!messages.askConfirmation(QStringLiteral(
                "This will default ALL your edited values. Do you wish to continue?"))) {
            messages.showMessage(QStringLiteral("Your edited values have not been defaulted."));
            return;
        }
        if (!document.restore())
            return;
        messages.showMessage(QStringLiteral("Your values have been defaulted."));
    });
}
