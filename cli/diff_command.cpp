// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>

#include "command_args.h"
#include "commands.h"
#include "failures.h"
#include "file_access.h"
#include "gamefile/stale_temps.h"
#include "help_text.h"
#include "settled_game.h"
#include "statsfile/stats_writer.h"
#include "statsfile/unit_section.h"

namespace qm::cli {

using namespace qm::statsfile;

// Compares the game file with its backup and prints the differences as a stats file on standard
// output. The game is read first, because its size is what the backup is checked against; both
// byte images then go to changedLines together.
int diffCommand(std::span<const std::string> args, Streams& io) {
    if (printedHelp("diff", args, io))
        return kSuccess;
    if (!args.empty())
        rejectArgument("diff", args.front());

    removeStaleTemporariesOfGame(kGameFileName, kBackupFileName);
    const auto game = readSettledGame(io.err);
    const auto backup = readBackup(kBackupFileName, game.size());
    const auto lines = [&] {
        try {
            return changedLines(game, backup);
        } catch (const ShortImage& error) {
            // One call reads both images, so namingFile with its single path would not do; the
            // error itself tells which was short.
            throw FileFailure(fileFailureText(
                error.image() == ShortImage::Image::Game ? kGameFileName : kBackupFileName, error));
        }
    }();
    io.out << statsFileText(changesHeading(programWriter()), lines);
    return kSuccess;
}

} // namespace qm::cli
