// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <istream>
#include <iterator>
#include <optional>
#include <ostream>
#include <vector>

#include "command_args.h"
#include "commands.h"
#include "failures.h"
#include "file_access.h"
#include "gamefile/stale_temps.h"
#include "help_text.h"
#include "stats/value_text.h"
#include "statsfile/change_set.h"
#include "statsfile/stats_file.h"
#include "statsfile/stats_writer.h"
#include "statsfile/text_util.h"
#include "write_changes.h"

namespace qm::cli {

using namespace qm::statsfile;
namespace {

constexpr std::string_view kStandardInput = "-";

std::string readStatsFile(const std::string& path, Streams& io) {
    if (path == kStandardInput)
        return std::string(std::istreambuf_iterator<char>(io.in), {});
    const auto bytes = readBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// Why the content cannot be a stats file at all, or nothing: a line-by-line report of a
// binary file or of export's CSV would only bury the one thing worth saying.
std::string notAStatsFile(std::string_view content) {
    if (content.find('\0') != std::string_view::npos)
        return "not a stats file: it holds NUL bytes, as a binary file does";
    if (content.starts_with("page,unit,field,value"))
        return "not a stats file but CSV; import takes what export writes without --csv";
    if (!isUtf8(content))
        return "not a stats file: it is not UTF-8 text";
    return {};
}

void printDryRun(const std::string& path, std::span<const Change> changes, Streams& io) {
    std::vector<FieldLine> lines;
    for (const Change& change : changes) {
        const stats::Field& field = change.ref.definition();
        lines.push_back({change.ref, stats::exactValueText(field, change.ref.unit, change.after),
                         "now " + stats::exactValueText(field, change.ref.unit, change.before)});
    }
    io.out << statsFileText(
        fileHeading("what importing " + path + " would change in " + kGameFileName), lines);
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
    const std::string content = readStatsFile(*path, io);
    if (const auto why = notAStatsFile(content); !why.empty()) {
        io.err << kProgramName << ": " << name << ": " << why << "; nothing was written.\n";
        return kStatsFileErrors;
    }
    const StatsFile stats = parseStatsFile(content, name);
    if (stats.errorCount > 0) {
        for (const std::string& error : stats.errors)
            io.err << error << '\n';
        if (stats.errorCount > stats.errors.size())
            io.err << "… and " << counted(stats.errorCount - stats.errors.size(), "more error")
                   << '\n';
        io.err << kProgramName << ": " << name << ": " << counted(stats.errorCount, "error")
               << "; nothing was written.\n";
        return kStatsFileErrors;
    }

    if (dryRun) {
        removeStaleTemporariesOfGame(kGameFileName, kBackupFileName);
        const auto bytes = readBytes(kGameFileName);
        printDryRun(name,
                    namingFile(kGameFileName, [&] { return changesFor(stats.assignments, bytes); }),
                    io);
        return kSuccess;
    }

    GameFileLock lock(kGameFileName);
    removeStaleTemporariesOfGame(kGameFileName, kBackupFileName);
    auto bytes = readBytes(kGameFileName);
    const auto changes =
        namingFile(kGameFileName, [&] { return changesFor(stats.assignments, bytes); });
    // Only now, with the whole game file read and every field found in it: a backup of
    // a cut-off file would make every later diff and reset fail.
    if (!changes.empty())
        makeBackupIfMissing(kGameFileName, kBackupFileName);
    writeChanges(lock, changes, bytes, "Changed", io.err);
    return kSuccess;
}

} // namespace qm::cli
