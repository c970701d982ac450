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
#include "statsfile/stats_writer.h"

namespace qm::cli {

using namespace qm::statsfile;

// Writes the game file's stored values as a stats file, or as CSV, to standard output or a named
// file. The arguments are parsed and the output name checked before the game is touched. The bytes
// then become lines and the lines one text, which is complete before any output starts, so a
// failed read leaves an existing output file as it was.
int exportCommand(std::span<const std::string> args, Streams& io) {
    if (printedHelp("export", args, io))
        return kSuccess;
    bool csv = false;
    std::optional<std::string> output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--csv") {
            csv = true;
        } else if (args[i] == "-o") {
            if (i + 1 == args.size())
                throw UsageError("-o needs a file name", "export");
            // A repeated -o overrides the one before: "-o a -o b" writes only b, and only b is
            // checked below.
            output = args[++i];
        } else {
            rejectArgument("export", args[i]);
        }
    }

    // As elsewhere, a dash is standard output.
    if (output == "-")
        output.reset();
    // A slip of the fingers must not put text in place of the game, its backup or its history.
    if (output) {
        // Checked after the dash is cleared, so this sees real file names only.
        const GamesOwnFile own = gamesOwnFile(*output);
        if (own == GamesOwnFile::History)
            throw UsageError("-o must not name " + kHistoryFileName, "export");
        if (own != GamesOwnFile::None)
            throw UsageError("-o must not name " + kGameFileName + " or " + kBackupFileName,
                             "export");
    }

    removeStaleTemporariesOfGame(kGameFileName, kBackupFileName);
    const auto bytes = readSettledGame(io.err);
    const auto lines = namingFile(kGameFileName, [&] { return storedLines(bytes); });
    const std::string text =
        csv ? csvText(lines) : statsFileText(exportHeading(programWriter()), lines);

    if (output)
        writeTextFile(*output, text);
    else
        io.out << text;
    return kSuccess;
}

} // namespace qm::cli
