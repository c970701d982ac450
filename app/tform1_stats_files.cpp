// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The stats file in the editor: the category pages' context menu, import, export and
// dropped files. The format is the CLI's own, from statsfile/.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSaveFile>
#include <set>
#include <span>

#include "gamefile/file_error.h"
#include "gamefile/game_files.h"
#include "gamefile/replace_file.h"
#include "gamefile/whole_file.h"
#include "guarded.h"
#include "messages.h"
#include "qt_text.h"
#include "stats/categories.h"
#include "stats/record_transfer.h"
#include "stats/value_text.h"
#include "statsfile/change_set.h"
#include "statsfile/stats_file.h"
#include "statsfile/text_util.h"
#include "statsfile/unit_section.h"
#include "tform1.h"
#include "unit_values.h"
#include "widget_page_view.h"

using namespace qm::stats;
using namespace qm::statsfile;

namespace {

// The confirmation lists this many lines of the changes and counts the rest.
constexpr qsizetype kConfirmLines = 12;

QString joinedLines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines)
        joined << QString::fromStdString(line);
    return joined.join(u'\n');
}

// The checks a paste makes beyond the file's own: one section, of this page.
std::vector<std::string> pasteErrors(const StatsFile& file, const Category& category) {
    // When the text itself has errors, only those are returned, and the questions about units are
    // not asked.
    if (!file.errors.empty())
        return file.errors;
    // The set holds a unit once however many of its fields are assigned, so its size tells no
    // unit, one unit or several apart.
    std::set<std::pair<const Category*, int>> units;
    for (const Assignment& assignment : file.assignments)
        units.emplace(assignment.ref.category, assignment.ref.unit);
    // The branches exclude each other, and the last one may read begin() and front() because
    // exactly one unit is left by then. The category is compared by address, not by name.
    std::vector<std::string> errors;
    if (units.empty())
        errors.push_back("The clipboard holds no [" + std::string(category.caption) +
                         ": UNIT] section with fields.");
    else if (units.size() > 1)
        errors.push_back("The clipboard holds " + counted(units.size(), "unit") +
                         "; paste takes one.");
    else if (units.begin()->first != &category)
        errors.push_back("clipboard:" + std::to_string(file.assignments.front().line) + ": [" +
                         unitTitle(*units.begin()->first, units.begin()->second) +
                         "] is not a unit of " + std::string(category.caption) + ".");
    return errors;
}

QString confirmationText(const QString& name, std::span<const Change> changes) {
    std::vector<FieldLine> lines;
    // A field that goes from 50 to 60 gets 60 as its value and "now 50" beside it, so the player
    // sees both sides of the change in one line.
    for (const Change& change : changes) {
        const Field& field = change.ref.definition();
        lines.push_back({change.ref, valueText(field, change.ref.unit, change.after),
                         "now " + valueText(field, change.ref.unit, change.before)});
    }
    QStringList shown = QString::fromStdString(sectionsText(lines)).split(u'\n');
    // Empty lines at the end are dropped before the count, or they would be announced as lines
    // still to come.
    while (!shown.isEmpty() && shown.back().isEmpty())
        shown.removeLast();
    // The difference is signed, so a short text is left whole: 5 lines give -7. With 20 lines the
    // rest is 8, the first 12 stay and a line about 8 more follows. Lines are counted, not fields,
    // so section headings count too.
    const qsizetype rest = shown.size() - kConfirmLines;
    if (rest > 0) {
        shown.resize(kConfirmLines);
        shown << QStringLiteral("... and %1 more lines").arg(rest);
    }
    // One arg() call with all the texts replaces in a single pass, so a percent sign and digit in
    // the file's name are not taken for a place to fill.
    return QStringLiteral("Importing %1 changes %2:\n\n%3\n\nDo you wish to continue?")
        .arg(name, QString::fromStdString(changeCount(changes)), shown.join(u'\n'));
}

} // namespace

// The caller owns the menu, although the window is its Qt parent too, so the pointer must be let
// go before the window is destroyed. The entries hold the category by reference, which must
// outlive the menu.
std::unique_ptr<QMenu> TForm1::pageMenu(const Category& category) {
    auto menu = std::make_unique<QMenu>(this);
    menu->addAction(QStringLiteral("Copy unit as text"), this,
                    [this, &category] { copyUnitAsText(category); });
    menu->addAction(QStringLiteral("Paste unit"), this, [this, &category] { pasteUnit(category); });
    QAction* reset = menu->addAction(QStringLiteral("Reset unit to default"), this,
                                     [this, &category] { resetUnitToDefault(category); });
    // Read once, as the menu is built. A page on which the property was never set gives an invalid
    // value, which toBool() turns into false, so the entry is greyed out.
    reset->setEnabled(page(category).property("qmHasDefaults").toBool());
    menu->addSeparator();
    menu->addAction(QStringLiteral("Import stats file..."), this, [this] { importStatsFile(); });
    menu->addAction(QStringLiteral("Export stats file..."), this, [this] { exportStatsFile(); });
    menu->addAction(QStringLiteral("Export changes..."), this, [this] { exportChanges(); });
    return menu;
}

// The text comes from the page's controls, so it shows edits that SAVE has not written yet.
void TForm1::copyUnitAsText(const Category& category) {
    runGuarded(messages_, [&] {
        const WidgetPageView view(page(category), category);
        const int unit = view.selectedUnit();
        // A chooser without a valid unit ends the action quietly, before anything is encoded.
        if (!category.hasUnit(unit))
            return;
        // Where SAVE would refuse, so does the copy, with SAVE's error.
        if (!game_.isOpen())
            throw qm::FileError(qm::kFileNotOpen);
        // One entry for each field, in field order; those without a value are left out of the
        // text.
        const auto encoded = encodeRecord(category, view);
        std::vector<FieldLine> lines;
        for (std::size_t i = 0; i < encoded.size(); ++i)
            if (encoded[i])
                lines.push_back({FieldRef{&category, unit, i},
                                 valueText(category.fields[i], unit, encoded[i]->value),
                                 {}});
        messages_.setClipboardText(QString::fromStdString(sectionsText(lines)));
    });
}

// Changes the controls only; the game file is not written here. The section may come from another
// unit of the category, since pasteErrors() compares categories and not unit numbers.
void TForm1::pasteUnit(const Category& category) {
    runGuarded(messages_, [&] {
        WidgetPageView view(page(category), category);
        const int unit = view.selectedUnit();
        if (!category.hasUnit(unit))
            return;
        const StatsFile file = parseStatsFile(messages_.clipboardText().toStdString(), "clipboard");
        // Any error ends the paste before the first control is touched.
        if (const auto errors = pasteErrors(file, category); !errors.empty()) {
            messages_.showErrorBox(joinedLines(errors));
            return;
        }
        // Shown as the section's own unit stores it, within this unit's limits.
        for (const Assignment& assignment : file.assignments)
            if (isPresent(assignment.ref.definition(), unit))
                showStoredValue(assignment.ref.definition(), assignment.ref.unit, assignment.stored,
                                view);
    });
}

// Takes the unit's values from the backup file and puts them into the controls, without writing
// the game file.
void TForm1::resetUnitToDefault(const Category& category) {
    runGuarded(messages_, [&] {
        WidgetPageView view(page(category), category);
        const int unit = view.selectedUnit();
        if (!category.hasUnit(unit))
            return;
        const auto defaults = readUnitValues(qm::kBackupFileName, category, unit);
        if (!defaults)
            return;
        // There are two levels of "nothing" here: the whole record, checked above, and each single
        // field, checked in the loop. A field without a value leaves its control alone.
        for (std::size_t i = 0; i < defaults->size(); ++i)
            if ((*defaults)[i])
                showStoredValue(category.fields[i], unit, *(*defaults)[i], view);
    });
}

void TForm1::importStatsFile() {
    const QString path = messages_.chooseFileToOpen(QStringLiteral("Import stats file"));
    if (!path.isEmpty())
        importStatsFile(path);
}

// Reads, parses and compares first, then asks, and only after a yes touches the game file. Each
// refusal returns or throws while the game file is still as it was.
void TForm1::importStatsFile(const QString& path) {
    runGuarded(messages_, [&] {
        QFile input(path);
        if (!input.open(QIODevice::ReadOnly)) {
            messages_.showErrorBox(
                QStringLiteral("Cannot read %1: %2").arg(path, input.errorString()));
            return;
        }
        const QString name = QFileInfo(path).fileName();
        const StatsFile file = parseStatsFile(input.readAll().toStdString(), name.toStdString());
        // The text is in memory by now, so the player's file is not held open while the question
        // waits for an answer.
        input.close();
        // A single error refuses the whole file, so the good lines beside it are not imported
        // either.
        if (!file.errors.empty()) {
            messages_.showErrorBox(joinedLines(file.errors) +
                                   QStringLiteral("\n\nNothing was written."));
            return;
        }
        if (!game_.isOpen())
            throw qm::FileError(qm::kFileNotOpen);
        // One buffer serves the whole import: the comparison reads it, applyChanges() alters it in
        // place, and the replace writes all of it back, with the bytes outside the changes as they
        // were read.
        auto bytes = qm::readWholeFile(game_.path());
        const auto changes = changesFor(file.assignments, bytes);
        if (changes.empty()) {
            messages_.showMessage(QStringLiteral("No field changed."));
            return;
        }
        if (!messages_.askConfirmation(confirmationText(name, changes)))
            return;
        applyChanges(changes, bytes);
        // The replace needs the file to itself: the lock must go, and Windows renames
        // nothing over an open file.
        game_.close();
        // The editor works on with the game file open, so a failed replace has to open it again
        // too. The error is then passed on, which also skips the reload and the message of
        // success.
        try {
            qm::replaceFileContents(game_.path(), bytes);
        } catch (...) {
            game_.open();
            throw;
        }
        // Opened before the page is loaded again, so that the unit in view shows what was just
        // written.
        game_.open();
        reloadPageInView();
        messages_.showMessage(
            QStringLiteral("Changed %1.").arg(QString::fromStdString(changeCount(changes))));
    });
}

// QSaveFile writes to a temporary file and puts it in place only at commit(). If opening, writing
// or committing fails, an earlier file under this name keeps its content. A short write counts as
// a failure as well.
void TForm1::writeTextFile(const QString& path, const std::string& text) {
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly) ||
        output.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !output.commit())
        messages_.showErrorBox(
            QStringLiteral("Cannot write %1: %2").arg(path, output.errorString()));
}

// Writes out what is stored in the game file, not what the pages show, so edits that were not
// saved are missing from it.
void TForm1::exportStatsFile() {
    runGuarded(messages_, [&] {
        const QString path = messages_.chooseFileToSave(QStringLiteral("Export stats file"),
                                                        QStringLiteral("stats.ini"));
        if (path.isEmpty())
            return;
        // Read in full before the output is begun, so a read that throws leaves no new file
        // behind.
        const auto bytes = qm::readWholeFile(game_.path());
        writeTextFile(path,
                      statsFileText("Quartermaster: the unit statistics of " + qm::kGameFileName,
                                    storedLines(bytes)));
    });
}

void TForm1::exportChanges() {
    runGuarded(messages_, [&] {
        const QString path = messages_.chooseFileToSave(QStringLiteral("Export changes"),
                                                        QStringLiteral("changes.ini"));
        if (path.isEmpty())
            return;
        // The game's bytes go first and the backup's second, in the order the heading names them.
        // Both are in memory before anything is written.
        const auto game = qm::readWholeFile(game_.path());
        const auto backup = qm::readWholeFile(qm::kBackupFileName);
        writeTextFile(path, statsFileText("Quartermaster: " + qm::kGameFileName + " against " +
                                              qm::kBackupFileName,
                                          changedLines(game, backup)));
    });
}

namespace {

// The one local file a drag carries, or nothing.
QString droppedFile(const QDropEvent& event) {
    // Two files, or one web address, give an empty string, which all three callers take as a drag
    // that is not the window's.
    const QList<QUrl> urls = event.mimeData()->urls();
    return urls.size() == 1 && urls.front().isLocalFile() ? urls.front().toLocalFile() : QString();
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the later moves and the drop only to a widget that accepted the drag as it entered,
    // so without this no drop would arrive.
    if (!droppedFile(*event).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(*event);
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    importStatsFile(path);
}

// Returning true keeps the event from the watched control, and returning false lets the control
// handle it as usual.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    // The cast holds for all three types let through above, because Qt derives its enter and move
    // events from QDropEvent.
    auto* drag = static_cast<QDropEvent*>(event);
    // Other drags, text among them, stay the control's.
    if (droppedFile(*drag).isEmpty())
        return false;
    // Enter and move must be accepted here, since the control's own handlers no longer run for
    // them. The drop goes the same way as one on the window itself.
    if (type == QEvent::Drop)
        dropEvent(drag);
    else
        drag->acceptProposedAction();
    return true;
}
