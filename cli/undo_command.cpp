// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <optional>
#include <ostream>

#include "command_args.h"
#include "commands.h"
#include "failures.h"
#include "file_access.h"
#include "help_text.h"
#include "history/undo.h"
#include "settled_game.h"
#include "statsfile/stats_writer.h"
#include "statsfile/text_util.h"
#include "statsfile/unit_section.h"
#include "write_changes.h"

namespace qm::cli {

using namespace qm::statsfile;
namespace {

// "12" or "#12", as the history and its listing name entries.
int entryNumber(std::string_view text) {
    // One '#' is taken off and no more: "##12" leaves "#12", which does not parse.
    if (text.starts_with('#'))
        text.remove_prefix(1);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text and be above zero. "12x" stops at the x, an empty text
    // has no digits, a number too large for int sets the error, and "#0" or "#-3" parse but name
    // no entry.
    if (error != std::errc() || end != text.data() + text.size() || number <= 0)
        throw UsageError("\"" + std::string(text) + "\" is not the number of an entry", "undo");
    return number;
}

// "#12 (SAVE of "Vehicles: Light Tank")"
std::string named(const history::UndoStep& step) {
    return "#" + std::to_string(step.target) + " (" + step.targetWhat + ")";
}

int refused(const history::UndoRefused& refusal, Streams& io) {
    io.err << kProgramName << ": " << refusal.what() << "\nNothing was written.\n";
    return kStatsFileErrors;
}

// ": 2 fields in 1 unit", and for an entry the history lost the end of, that only those
// are undone.
std::string changedText(const history::UndoStep& step) {
    std::string text = changeCount(step.changes);
    // With 2 changes at hand for an entry that counted 5 fields, this adds that the history names
    // only 2 of its 5.
    if (step.changes.size() < step.countedFields)
        text += " (the history names only " + std::to_string(step.changes.size()) + " of its " +
                counted(step.countedFields, "field") + ")";
    return text;
}

// Writes the step, or with `dryRun` prints what it would write; `verb` says which:
// "undoing", "redoing".
int runStep(const std::function<history::UndoStep(std::span<const std::uint8_t>)>& plan,
            const std::function<history::UndoResult(std::optional<history::Settlement>*)>& write,
            bool dryRun, std::string_view verb, std::string_view done, Streams& io) {
    // Declared outside the try so that the handlers can still see it: `write` fills it through the
    // pointer, and a settlement may be done before the step itself fails.
    std::optional<history::Settlement> settled;
    try {
        if (dryRun) {
            // The plan is made on the bytes as settling would leave them, in memory, so the
            // preview starts from what a real run would find once it had settled the file.
            const auto game = readGameAsSettled(io.err);
            const auto step = namingFile(kHistoryFileName, [&] { return plan(game); });
            io.out << statsFileText(
                fileHeading(programWriter(), "what " + std::string(verb) + " " + named(step) +
                                                 " would change in " + kGameFileName),
                previewLines(step.changes));
            // The summary goes to io.err, so io.out carries just the listing and can be sent to a
            // file.
            io.err << "Would change " << changedText(step) << "; nothing was written.\n";
            return kSuccess;
        }
        if (isFolder(kGameFileName))
            throw FileFailure(kGameFileName + ": is a folder, not a file.");
        // rewritingGameFile hands back only the RewriteOutcome, so the whole result is kept here
        // for the step and the new entry's number, which the messages below need.
        history::UndoResult result;
        rewritingGameFile(
            [&] {
                result = write(&settled);
                return result.outcome;
            },
            io.err);
        // Comes before the check for an unchanged file, since settling may have written even when
        // the step changes nothing. It also empties `settled`, so if reportWritten throws below,
        // the handler's call does not print the note again.
        reportSettled(settled, io.err);
        if (result.outcome.result == RewriteResult::Unchanged) {
            io.err << named(result.step) << " changed no field; nothing was written.\n";
            return kSuccess;
        }
        // Throws when the folder would not flush, and then the closing line below is not printed
        // although the bytes were written.
        reportWritten(result.outcome, io.err);
        // Two entries are named: the one acted on and the one this write added, as in "Undid #12
        // (...) as #15".
        io.err << done << ' ' << named(result.step) << " as #" << result.entry << ": "
               << changedText(result.step) << ".\n";
        return kSuccess;
    } catch (const history::UndoRefused& refusal) {
        // UndoRefused gets its own handler because it ends in a status from here, while other
        // failures go on to the caller.
        reportSettled(settled, io.err);
        return refused(refusal, io);
    } catch (...) {
        // The note is printed before the failure travels on, so it stands above the error message
        // that run prints. The bare throw keeps the exception's type, by which run picks the
        // status.
        reportSettled(settled, io.err);
        throw;
    }
}

} // namespace

int undoCommand(std::span<const std::string> args, Streams& io) {
    if (printedHelp("undo", args, io))
        return kSuccess;
    bool dryRun = false;
    std::optional<int> entry;
    for (const std::string& arg : args) {
        if (arg == "--dry-run")
            dryRun = true;
        else if (!entry && !(arg.size() > 1 && arg.starts_with('-')))
            entry = entryNumber(arg);
        else
            rejectArgument("undo", arg);
    }
    // runStep calls one of these two, the plan for a dry run and the write otherwise, before it
    // returns, so they may capture `entry` by reference. With no number given, `entry` is passed
    // on empty.
    return runStep(
        [&](std::span<const std::uint8_t> game) {
            return history::planUndo(kHistoryFileName, game, history::kCliProgram, entry);
        },
        [&](std::optional<history::Settlement>* settled) {
            return history::undo(kHistoryFileName, history::kCliProgram, entry, gameRewriteHooks(),
                                 gameRewrite(), settled);
        },
        dryRun, "undoing", "Undid", io);
}

// Unlike undo it takes no entry number: any argument but --dry-run is rejected, and the history
// picks the entry.
int redoCommand(std::span<const std::string> args, Streams& io) {
    if (printedHelp("redo", args, io))
        return kSuccess;
    bool dryRun = false;
    for (const std::string& arg : args) {
        if (arg == "--dry-run")
            dryRun = true;
        else
            rejectArgument("redo", arg);
    }
    return runStep(
        [&](std::span<const std::uint8_t> game) {
            return history::planRedo(kHistoryFileName, game, history::kCliProgram);
        },
        [&](std::optional<history::Settlement>* settled) {
            return history::redo(kHistoryFileName, history::kCliProgram, gameRewriteHooks(),
                                 gameRewrite(), settled);
        },
        dryRun, "redoing", "Redid", io);
}

} // namespace qm::cli
