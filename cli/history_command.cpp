// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <ostream>

#include "command_args.h"
#include "commands.h"
#include "failures.h"
#include "file_access.h"
#include "help_text.h"
#include "history/entry_text.h"
#include "history/history_reading.h"
#include "history/journal.h"
#include "statsfile/stats_writer.h"
#include "statsfile/text_util.h"

namespace qm::cli {

using namespace qm::statsfile;
namespace {

// What the history says of an entry beyond its lines, as a comment after them; `game` is
// the game file's bytes.
std::string stateNote(const history::Entry& entry, std::span<const std::uint8_t> game) {
    using history::Settling;
    // The tests run from the most particular state to the most general, and the first that matches
    // returns, so their order matters: an entry in part must be caught before the tests on damage
    // and on written.
    if (entry.inPart) {
        const bool forward = history::settlingWay(entry) == history::Way::Forward;
        return "; cut short: " + kGameFileName + " holds part of it (" +
               std::to_string(history::fieldsHeld(entry, game)) + " of its " +
               counted(entry.changes.size(), "field") + "); the next write " +
               (forward ? "finishes it" : "rolls it back") + " first\n";
    }
    if (entry.damaged && !entry.written)
        return "; cut off or changed by hand, and never written to " + kGameFileName + "\n";
    // Only a written entry gets here, as the test above took the damaged ones that were not.
    if (entry.damaged)
        return "; cut off or changed by hand in the history: it cannot be undone\n";
    if (entry.settling == Settling::RolledBack)
        return "; cut short, then rolled back: none of it is in " + kGameFileName + "\n";
    if (entry.cutOff && !entry.written)
        return "; cut off in the history, and never written to " + kGameFileName + "\n";
    if (!entry.written)
        return "; not written: " + kGameFileName + " never got it\n";
    // From here the entry is written, neither damaged nor rolled back, so several notes may apply
    // and they add up; a plain confirmed entry gets none.
    std::string note;
    // With 3 changes left of a fieldCount of 5, the note says 3 of its 5 fields.
    if (entry.cutOff)
        note += "; cut off in the history after " + std::to_string(entry.changes.size()) +
                " of its " + counted(entry.fieldCount, "field") + ": undo takes back only those\n";
    if (entry.settling == Settling::Finished)
        note += "; cut short, then finished\n";
    // Zero means no entry has undone this one. Being undone outranks being unconfirmed, so the two
    // notes never appear together.
    if (entry.undoneBy != 0)
        note += "; undone by #" + std::to_string(entry.undoneBy) + "\n";
    else if (!entry.confirmed)
        note += "; not confirmed, but " + kGameFileName + " holds it\n";
    return note;
}

} // namespace

// Lists the recorded writes in the order the history holds them, each followed by its stateNote.
// The entries go to standard output, while problems and the remark on an empty history go to
// standard error, so redirected output holds only the listing.
int historyCommand(std::span<const std::string> args, Streams& io) {
    if (printedHelp("history", args, io))
        return kSuccess;
    std::size_t count = 0; // 0: every entry
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "-n")
            rejectArgument("history", args[i]);
        if (i + 1 == args.size())
            throw UsageError("-n needs the number of entries to list", "history");
        const std::string& number = args[++i];
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), count);
        // The end pointer catches trailing characters, as in "12x", and the error code catches
        // words, a minus sign and numbers too large for the type. Zero is refused because it
        // stands for "every entry" here.
        if (error != std::errc() || end != number.data() + number.size() || count == 0)
            throw UsageError("-n takes a number of entries above 0, not \"" + number + "\"",
                             "history");
    }

    // The history is read against these bytes, and stateNote counts the fields of a partly written
    // entry in the same ones.
    const auto game = readBytes(kGameFileName);
    const history::History read =
        namingFile(kHistoryFileName, [&] { return history::readHistory(kHistoryFileName, game); });
    for (const history::HistoryProblem& problem : read.problems)
        io.err << kProgramName << ": " << kHistoryFileName << ':' << problem.line << ": "
               << problem.what << '\n';

    io.out << "; " << fileHeading(programWriter(), "the history of " + kGameFileName) << '\n';
    if (read.firstKept > 1)
        io.out << "; Entries before #" << read.firstKept
               << " were dropped to keep the history under 1 MiB.\n";
    // Of 10 entries, "-n 3" starts at index 7. The comparison comes first because the subtraction
    // is unsigned and would wrap for "-n 20".
    const std::size_t first =
        count == 0 || count >= read.entries.size() ? 0 : read.entries.size() - count;
    for (std::size_t i = first; i < read.entries.size(); ++i) {
        const history::Entry& entry = read.entries[i];
        io.out << history::entryText(entry.number, entry.time, {entry.program, entry.what},
                                     entry.changes)
               << stateNote(entry, game);
    }
    if (read.entries.empty())
        io.err << "No write of the game file is recorded yet.\n";
    return kSuccess;
}

} // namespace qm::cli
