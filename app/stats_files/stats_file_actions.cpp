// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/stats_files/stats_file_actions.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <set>
#include <span>

#include "app/document/changes_preview.h"
#include "app/document/game_document.h"
#include "app/pages/widget_page_view.h"
#include "app/shell/full_stop.h"
#include "app/shell/guarded.h"
#include "app/shell/messages.h"
#include "app/shell/output_writing.h"
#include "app/shell/qt_text.h"
#include "gamefile/file_error.h"
#include "gamefile/file_lock.h"
#include "gamefile/game_files.h"
#include "gamefile/output_file.h"
#include "history/actions.h"
#include "stats/categories.h"
#include "stats/record_transfer.h"
#include "stats/value_text.h"
#include "statsfile/change_set.h"
#include "statsfile/stats_file.h"
#include "statsfile/stats_file_input.h"
#include "statsfile/stats_writer.h"
#include "statsfile/text_util.h"
#include "statsfile/unit_section.h"

using namespace qm::stats;
using namespace qm::statsfile;

namespace {

// Named in the heading of the files the editor writes.
constexpr std::string_view kWriter = "Quartermaster";
// What must not take the place of the game's own files.
const QString kStatsFileOutput = QStringLiteral("a stats file");

QString joinedLines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines)
        joined << QString::fromStdString(line);
    return joined.join(u'\n');
}

// The checks a paste makes beyond the file's own: one section, of this page.
std::vector<std::string> pasteErrors(const StatsFile& file, const Category& category) {
    // Errors of the parse are reported alone; the checks below are for a file that parsed without
    // any.
    if (!file.errors.empty())
        return errorReport(file);
    // A set holds each unit once, so ten fields of one section make one entry and its size is the
    // number of units. Categories are told apart by address, so the caller's category must be the
    // very object the assignments point to.
    std::set<std::pair<const Category*, int>> units;
    for (const Assignment& assignment : file.assignments)
        units.emplace(assignment.ref.category, assignment.ref.unit);
    // The order of the checks matters: begin() and front() are read only once the count is known
    // to be one. At most one message comes out.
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

// A stored value for each field of `unit`, in field order, or nothing.
using StoredValues = std::vector<std::optional<std::uint16_t>>;

// Shows the values on the page, or, when one of them has no state there (a side or
// construction code the controls cannot show), shows none and says which: the controls
// would keep the earlier unit's value, and the next SAVE would write it without a word.
void showValues(const Category& category, int unit, const StoredValues& values,
                WidgetPageView& view, Messages& messages, const QString& what) {
    // Every value is checked before the first is shown, so a refusal leaves the page as it was and
    // not half filled.
    std::vector<std::string> unshowable;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] && !canShowStoredValue(category.fields[i], *values[i]))
            unshowable.push_back(std::string(category.fields[i].name) + " = " +
                                 exactValueText(category.fields[i], unit, *values[i]));
    if (!unshowable.empty()) {
        // The last word of the message comes from the caller: "pasted" ends it with "Nothing was
        // pasted."
        messages.showErrorBox(QStringLiteral("This page cannot show %1:\n%2\n\nNothing was %3.")
                                  .arg(unshowable.size() == 1 ? QStringLiteral("this value")
                                                              : QStringLiteral("these values"),
                                       joinedLines(unshowable), what));
        return;
    }
    // A field without a value is passed over, so its control keeps what it shows now.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i])
            showStoredValue(category.fields[i], unit, *values[i], view);
}

QString confirmationText(const QString& name, std::span<const Change> changes) {
    // All three texts go into one arg() call, which replaces in a single pass. With chained calls,
    // a file named 50%2.ini would have its own %2 filled in with the count.
    return QStringLiteral("Importing %1 changes %2:\n\n%3\n\nDo you wish to continue?")
        .arg(name, QString::fromStdString(changeCount(changes)), changesPreview(changes));
}

// How many units the lines have fields of.
std::size_t unitCount(std::span<const FieldLine> lines) {
    // Three fields of one unit and two of another give 2, as the set keeps each pair of category
    // and unit once.
    std::set<std::pair<const Category*, int>> units;
    for (const FieldLine& line : lines)
        units.emplace(line.ref.category, line.ref.unit);
    return units.size();
}

// The one local file a drag carries, or nothing.
QStringList draggedFiles(const QDropEvent& event) {
    QStringList files;
    for (const QUrl& url : event.mimeData()->urls()) {
        // One address that is not a local file empties the whole list, so a mixed drag counts as
        // carrying nothing. Several local files are all returned, and drop() does the counting.
        if (!url.isLocalFile())
            return {};
        files << url.toLocalFile();
    }
    return files;
}

} // namespace

// The window becomes the QObject parent and deletes this object along with itself. The document
// and the messages are held by reference, so both must live longer. The page lookup is kept and
// asked again at each action.
StatsFileActions::StatsFileActions(GameDocument& document, Messages& messages, PageLookup page,
                                   QWidget* window)
    : QObject(window), document_(document), messages_(messages), page_(std::move(page)) {}

// Takes the values from the page's controls and not from the game file, so edits that are not
// saved yet are copied too.
void StatsFileActions::copyUnitAsText(const Category& category) {
    runGuarded(messages_, [&] {
        const WidgetPageView view(page_(category), category);
        const int unit = view.selectedUnit();
        // The chooser can stand on a number the category has no unit for; the action then ends
        // without a message and the clipboard keeps its text.
        if (!category.hasUnit(unit))
            return;
        // Where SAVE would refuse, so does the copy, with SAVE's error.
        if (!document_.isOpen())
            throw qm::FileError(qm::kFileNotOpen);
        // The entries run in field order, so index i names both the value and its field. An entry
        // without a value gets no line in the text.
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

// Fills the page's controls from the clipboard and writes nothing to the game file itself. The
// section may name another unit of the same category: one copied from unit 3 can be pasted while
// unit 5 is in view, and unit 5 stays the one chosen.
void StatsFileActions::pasteUnit(const Category& category) {
    runGuarded(messages_, [&] {
        WidgetPageView view(page_(category), category);
        const int unit = view.selectedUnit();
        if (!category.hasUnit(unit))
            return;
        // The word "clipboard" stands where a file's name would, and pasteErrors() begins its own
        // message about a line with the same word.
        const StatsFile file = parseStatsFile(messages_.clipboardText().toStdString(), "clipboard");
        if (const auto errors = pasteErrors(file, category); !errors.empty()) {
            messages_.showErrorBox(joinedLines(errors));
            return;
        }
        // Shown as the section's own unit stores it, within this unit's limits.
        StoredValues values(category.fields.size());
        // Fields the unit in view does not have are dropped here. Fields the section does not
        // mention stay without a value, so a section of two fields changes two controls at most.
        for (const Assignment& assignment : file.assignments)
            if (isPresent(assignment.ref.definition(), unit))
                values[assignment.ref.field] = assignment.stored;
        showValues(category, unit, values, view, messages_, QStringLiteral("pasted"));
    });
}

// Shows the defaults through the same check as a paste, so a default the page has no state for
// refuses the whole reset. The game file is not written here.
void StatsFileActions::resetUnitToDefault(const Category& category) {
    runGuarded(messages_, [&] {
        WidgetPageView view(page_(category), category);
        const int unit = view.selectedUnit();
        if (!category.hasUnit(unit))
            return;
        // checkedDefaults() can give nothing; the page then stays as it is, and this method adds
        // no message of its own.
        if (const auto defaults = document_.checkedDefaults(category, unit))
            showValues(category, unit, *defaults, view, messages_, QStringLiteral("reset"));
    });
}

void StatsFileActions::importStatsFile() {
    const QString path = messages_.chooseFileToOpen(QStringLiteral("Import stats file"));
    // An empty path means that no file was chosen, and the import ends without a message.
    if (!path.isEmpty())
        importStatsFile(path);
}

// Works through the refusals first: a history file, a failed read, errors in the text, a game file
// that is not open, no change at all, and the player's no. Each of them returns or throws before
// document_.write(), so the game file is not touched until the player has agreed.
void StatsFileActions::importStatsFile(const QString& path) {
    runGuarded(messages_, [&] {
        const QString name = QFileInfo(path).fileName();
        // Asked before the content is read, so that the player learns where to look at a history
        // instead of getting whatever the parser makes of it.
        if (isHistoryFile(path)) {
            messages_.showErrorBox(
                QStringLiteral("%1 is the history of the game file's writes, not a stats file; "
                               "nothing was written. To see its entries or undo one, open "
                               "History... in the View menu.")
                    .arg(name));
            return;
        }
        std::string content;
        // Only the read stands in this try. The FileError thrown further down for a game file that
        // is not open must not be caught here, or it would be reported as a failure to read the
        // stats file.
        try {
            content = readStatsFileInput(path.toStdString());
        } catch (const NotAStatsFile& why) {
            messages_.showErrorBox(QStringLiteral("%1: %2; nothing was written.")
                                       .arg(name, QString::fromUtf8(why.what())));
            return;
        } catch (const qm::FileError& error) {
            messages_.showErrorBox(QStringLiteral("Cannot read %1: %2")
                                       .arg(name, withFullStop(QString::fromUtf8(error.what()))));
            return;
        }
        const StatsFile file = parseStatsFile(content, name.toStdString());
        // One error refuses the whole file: with nine good lines and one bad one, none of the nine
        // is imported.
        if (file.errorCount > 0) {
            messages_.showErrorBox(joinedLines(errorReport(file)) +
                                   QStringLiteral("\n\nNothing was written."));
            return;
        }
        if (!document_.isOpen())
            throw qm::FileError(qm::kFileNotOpen);
        // The comparison is with the game's bytes as they are now, so importing the same file
        // twice finds nothing to change the second time, unless the game file was changed in
        // between.
        const auto changes = changesFor(file.assignments, document_.gameBytes());
        if (changes.empty()) {
            messages_.showMessage(QStringLiteral("No field changed."));
            return;
        }
        if (!messages_.askConfirmation(confirmationText(name, changes)))
            return;
        // The box may have been open for minutes: each change is written only over the
        // value the preview showed.
        GameDocument::Request request(GameDocument::Cause::Import, this);
        request.asShown = changes;
        request.changedSinceShown =
            QStringLiteral("The game file changed while the question was open; nothing was "
                           "written. Import the file again to see what it changes now.");
        document_.write(
            [&](const std::vector<std::uint8_t>& current) {
                // The copy starts from the bytes handed in at the write, not from those compared
                // before the question. A field outside this import therefore keeps a value it was
                // given in the meantime.
                auto changed = current;
                applyChanges(changes, changed);
                return std::optional(changed);
            },
            {.what = QStringLiteral("import"),
             .done =
                 QStringLiteral("Changed %1.").arg(QString::fromStdString(changeCount(changes))),
             .tellInPlace = true,
             .action = qm::history::importOf(qm::history::kEditorProgram, name.toStdString())},
            request);
    });
}

// Exports what the game file holds. Edits on a page that were not saved are not part of it.
void StatsFileActions::exportStatsFile() {
    runGuarded(messages_, [&] {
        const QString path = messages_.chooseFileToSave(QStringLiteral("Export stats file"),
                                                        QStringLiteral("stats.ini"));
        // Both checks come before the game file is read: without a name, or with one that is
        // refused, there is nothing to do.
        if (path.isEmpty() || refusedAsOutput(messages_, path, kStatsFileOutput))
            return;
        const auto lines = storedLines(document_.gameBytes());
        // A failed write has already been explained by writeTextFile(), so only success is
        // reported here.
        if (writeTextFile(path, statsFileText(exportHeading(kWriter), lines)))
            messages_.showMessage(
                QStringLiteral("Exported %1 to %2.")
                    .arg(QString::fromStdString(counted(unitCount(lines), "unit")),
                         QFileInfo(path).fileName()));
    });
}

// Compares the game file with its backup once, before the dialog, and writes those same lines
// afterwards. A change made to the game file while the dialog is open is not in the export.
void StatsFileActions::exportChanges() {
    runGuarded(messages_, [&] {
        // Known before the dialog: with nothing to export, the player is asked no name.
        const auto lines = changedLines(document_.gameBytes(), document_.backupBytes());
        const QString backupName = QFileInfo(toQString(document_.backupPath())).fileName();
        if (lines.empty()) {
            messages_.showMessage(
                QStringLiteral("Nothing differs from %1; no file was written.").arg(backupName));
            return;
        }
        const QString path = messages_.chooseFileToSave(QStringLiteral("Export changes"),
                                                        QStringLiteral("changes.ini"));
        if (path.isEmpty() || refusedAsOutput(messages_, path, kStatsFileOutput))
            return;
        // The message counts fields and units apart: three changed fields of one unit and two of
        // another are five fields in two units.
        if (writeTextFile(path, statsFileText(changesHeading(kWriter), lines)))
            messages_.showMessage(
                QStringLiteral("Exported %1 in %2 changed from %3 to %4.")
                    .arg(QString::fromStdString(counted(lines.size(), "field")),
                         QString::fromStdString(counted(unitCount(lines), "unit")), backupName,
                         QFileInfo(path).fileName()));
    });
}

bool StatsFileActions::isHistoryFile(const QString& path) const {
    return qm::isAHistoryFile(path.toStdString());
}

bool StatsFileActions::writeTextFile(const QString& path, const std::string& text) {
    return writeOutput(messages_, path, QByteArray::fromStdString(text), kStatsFileOutput);
}

// A drag without files to take is left untouched, neither accepted nor ignored, for the caller to
// deal with. Several files are accepted as well, so that drop() gets the chance to say why it
// takes only one.
void StatsFileActions::dragOver(QDropEvent& event) {
    if (draggedFiles(event).isEmpty())
        return;
    // Never a move: a file manager would delete the player's stats file once it is done.
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

void StatsFileActions::drop(QDropEvent& event) {
    const QStringList files = draggedFiles(event);
    if (files.isEmpty())
        return;
    // Set again although dragOver() did so: the drop is an event of its own and arrives with its
    // own proposed action.
    event.setDropAction(Qt::CopyAction);
    event.accept();
    if (files.size() != 1) {
        // A timer of 0 ms runs from the event loop, after this handler has returned. The count is
        // copied into the lambda because the list is gone by then, and passing this object as
        // context drops the call if the object is destroyed first.
        QTimer::singleShot(0, this, [this, count = files.size()] {
            messages_.showErrorBox(
                QStringLiteral("%1 files were dropped; import takes one stats file at a time. "
                               "Nothing was written.")
                    .arg(count));
        });
        return;
    }
    // The path is copied for the same reason as the count above: the import runs when the list no
    // longer exists.
    QTimer::singleShot(0, this, [this, path = files.front()] { importStatsFile(path); });
}
