// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <ostream>
#include <vector>

#include "command_args.h"
#include "commands.h"
#include "failures.h"
#include "file_access.h"
#include "gamefile/output_file.h"
#include "gamefile/stale_temps.h"
#include "help_text.h"
#include "settled_game.h"
#include "stats/value_text.h"
#include "statsfile/change_set.h"
#include "statsfile/stats_file.h"
#include "statsfile/stats_file_input.h"
#include "statsfile/stats_writer.h"
#include "statsfile/text_util.h"
#include "statsfile/unit_section.h"
#include "write_changes.h"

namespace qm::cli {

using namespace qm::statsfile;
namespace {

// Reads a stats file from a path or standard input and applies its assignments to the game file,
// or with --dry-run only prints what would change. The input passes through reading, parsing and
// the error report before the game file is opened, so a faulty one ends the command early with
// kStatsFileErrors. Both ways then get their changes from changesFor, so the preview and the write
// follow the same rules.
constexpr std::string_view kStandardInput = "-";

// The input's content, or nothing after saying on standard error why it cannot be a stats file.
std::optional<std::string> readStatsFile(const std::string& path, const std::string& name,
                                         Streams& io) {
    // Two kinds of failure part here: a file that cannot be read, or is a folder, leaves as a
    // FileFailure, while content that is no stats file is reported here and returned as nullopt.
    try {
        if (path == kStandardInput)
            return readStatsFileInput(io.in);
        return namingFile(path, [&] { return readStatsFileInput(path); });
    } catch (const NotAStatsFile& notOne) {
        // As every command says of a folder where a file should be.
        if (notOne.kind() == NotAStatsFile::Kind::Folder)
            throw FileFailure(path + ": " + notOne.what() + ".");
        io.err << kProgramName << ": " << name << ": " << notOne.what()
               << "; nothing was written.\n";
        return std::nullopt;
    }
}

// The preview goes to standard output and the tally to standard error, so redirecting the output
// gives a file without the tally.
void printDryRun(const std::string& path, std::span<const Change> changes, Streams& io) {
    io.out << statsFileText(importPreviewHeading(programWriter(), path), previewLines(changes));
    io.err << (changes.empty() ? std::string("No field would change")
                               : "Would change " + changeCount(changes))
           << "; nothing was written.\n";
}

} // namespace

int importCommand(std::span<const std::string> args, Streams& io) {
    if (printedHelp("import", args, io))
        return kSuccess;
    bool dryRun = false;
    std::optional<std::string> path;
    for (const std::string& arg : args) {
        // The option may stand before or after the path. A second path is rejected, and so is a
        // name with a leading dash, which has to be given as "./-name"; a lone dash passes as
        // standard input.
        if (arg == "--dry-run")
            dryRun = true;
        else if (!path && (arg == kStandardInput || !arg.starts_with('-')))
            path = arg;
        else
            rejectArgument("import", arg);
    }
    if (!path)
        throw UsageError("import needs the stats file to read", "import");

    const std::string name = *path == kStandardInput ? "(standard input)" : *path;
    // Asked before the content is read, so that a history file gets this advice instead of a list
    // of parse errors.
    if (*path != kStandardInput && isAHistoryFile(*path)) {
        io.err << kProgramName << ": " << name
               << " is the history of the game file's writes, not a stats file; nothing was "
                  "written. To see its entries: quartermaster-cli history; to take one back: "
                  "quartermaster-cli undo.\n";
        return kStatsFileErrors;
    }
    const auto content = readStatsFile(*path, name, io);
    if (!content)
        return kStatsFileErrors;
    const StatsFile stats = parseStatsFile(*content, name);
    // One error stops the whole import: the assignments that did parse are not applied without the
    // rest.
    if (stats.errorCount > 0) {
        for (const std::string& line : errorReport(stats))
            io.err << line << '\n';
        io.err << kProgramName << ": " << name << ": " << counted(stats.errorCount, "error")
               << "; nothing was written.\n";
        return kStatsFileErrors;
    }

    if (dryRun) {
        removeStaleTemporariesOfGame(kGameFileName, kBackupFileName);
        const auto bytes = readGameAsSettled(io.err);
        printDryRun(name,
                    namingFile(kGameFileName, [&] { return changesFor(stats.assignments, bytes); }),
                    io);
        return kSuccess;
    }

    // Only with the whole game file read and every field found in it is the backup made:
    // a backup of a cut-off file would make every later diff and reset fail.
    writeChanges(
        history::importOf(history::kCliProgram, name),
        [&](const std::vector<std::uint8_t>& bytes) {
            // Worked out inside the callback, from the bytes writeChanges hands over, so each
            // change's old value belongs to the file being written.
            return namingFile(kGameFileName, [&] { return changesFor(stats.assignments, bytes); });
        },
        "Changed", io.err);
    return kSuccess;
}

} // namespace qm::cli
