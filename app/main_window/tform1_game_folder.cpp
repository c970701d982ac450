// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Open game folder: the editor moves to another game's folder, once nothing the player
// typed would be dropped without asking.
#include <QDir>
#include <QFileInfo>

#include "app/main_window/tform1.h"
#include "app/pages/page_controller.h"
#include "app/shell/guarded.h"
#include "app/shell/messages.h"
#include "app/shell/qt_text.h"
#include "app/units_table/units_table_window.h"
#include "app/widgets/unit_chooser.h"
#include "gamefile/game_files.h"
#include "stats/categories.h"
#include "statsfile/field_ref.h"

using namespace qm::stats;

// Moves the editor to another game's folder in steps that can each call it off: the folder is
// chosen, the game file looked for, the unsaved page values listed by unsavedPages, and the open
// tables settled. Only then does the document move, and Button5Click opens the game there as the
// Open button would. The units chosen before the move are noted first and chosen again at the end.
QStringList TForm1::unsavedPages() const {
    QStringList pages;
    for (const auto& page : controllers_)
        if (const QStringList fields = page->unsavedFieldNames(); !fields.isEmpty())
            pages << QStringLiteral("%1 (%2)").arg(
                toQString(qm::statsfile::unitTitle(page->category(), page->chosenUnit())),
                fields.join(QStringLiteral(", ")));
    return pages;
}

void TForm1::openGameFolder() {
    const QString folder =
        messages_.chooseFolder(QStringLiteral("Open game folder"), QDir::currentPath());
    if (folder.isEmpty())
        return;
    const QString game = QDir(folder).filePath(toQString(qm::kGameFileName));
    // Open would end the program on a folder without the game; this one stays.
    if (!QFileInfo(game).isFile()) {
        messages_.showErrorBox(
            QStringLiteral("There is no %1 in %2; the editor stays with the game it has open.")
                .arg(toQString(qm::kGameFileName), QDir::toNativeSeparators(folder)));
        return;
    }
    if (const QStringList pages = unsavedPages(); !pages.isEmpty()) {
        const QString text =
            QStringLiteral("These values are not saved:\n%1\n\nOpen the other game folder and "
                           "drop them?")
                .arg(pages.join(QLatin1Char('\n')));
        // Only answer 0, the first button, goes on; any other leaves the values and the game as
        // they are.
        if (messages_.askChoice(
                text, {QStringLiteral("&Drop them and open"), QStringLiteral("&Cancel")}) != 0)
            return;
    }
    // A table whose window is gone is a null pointer and is skipped. The first one to decline
    // stops the move.
    for (const auto& [category, table] : tables_)
        if (table && !table->settleBeforeAnotherGame())
            return;

    // The same units are shown again, read from the other game.
    std::map<const Category*, int> chosen;
    // A page with no unit chosen reports a negative number and is left out, so it is not built
    // below just to be restored.
    for (const auto& page : controllers_)
        if (const int unit = page->chosenUnit(); unit >= 0)
            chosen[&page->category()] = unit;
    // Turns true only once workIn has returned, so a failure caught by runGuarded stops the move
    // before Button5Click.
    bool moved = false;
    runGuarded(messages_, [&] {
        document_.workIn(folder);
        moved = true;
    });
    if (!moved)
        return;
    Button5Click();
    if (!document_.isOpen())
        return;
    for (const auto& [category, unit] : chosen)
        page(*category)
            .findChild<UnitChooser*>(toQString(category->chooser))
            ->setCurrentIndex(unit);
}
