// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <vector>

#include "command_args.h"
#include "commands.h"
#include "failures.h"
#include "file_access.h"
#include "gamefile/stale_temps.h"
#include "help_text.h"
#include "statsfile/stats_writer.h"

namespace qm::cli {

using namespace qm::statsfile;

int diffCommand(std::span<const std::string> args, Streams& io) {
    if (printedHelp("diff", args, io))
        return kSuccess;
    if (!args.empty())
        rejectArgument("diff", args.front());

    removeStaleTemporariesOfGame(kGameFileName, kBackupFileName);
    const auto game = readBytes(kGameFileName);
    const auto backup = readBackup(kBackupFileName);
    std::vector<FieldLine> lines;
    for (const FieldRef& ref : allFields()) {
        // A difference in bytes that the texts do not show (a flag of 2 against 1) is
        // none: importing the text would leave the byte alone.
        const auto now = namingFile(kGameFileName, [&] { return storedText(game, ref); });
        const auto before = namingFile(kBackupFileName, [&] { return storedText(backup, ref); });
        if (now != before)
            lines.push_back({ref, now, "default " + before});
    }
    io.out << statsFileText(fileHeading(kGameFileName + " against " + kBackupFileName), lines);
    return kSuccess;
}

} // namespace qm::cli
