// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <ostream>
#include <vector>

#include "command_args.h"
#include "commands.h"
#include "failures.h"
#include "file_access.h"
#include "statsfile/change_set.h"
#include "statsfile/unit_names.h"
#include "write_changes.h"

namespace qm::cli {

using namespace qm::statsfile;
namespace {

// A unit as the command line names it: "PAGE: UNIT", or a section line "[PAGE: UNIT]".
UnitRef namedUnit(std::string_view title) {
    // A title that passes both tests has at least two characters, so the length cannot wrap; "[]"
    // becomes an empty title.
    if (title.starts_with('[') && title.ends_with(']'))
        title = title.substr(1, title.size() - 2);
    std::string why;
    const auto unit = unitNamed(title, why);
    if (!unit)
        throw UsageError(why, "reset");
    return *unit;
}

} // namespace

// Puts the named units back to their backup values. All names are resolved before writeChanges is
// called, so one wrong name stops the command with the game file untouched.
int resetCommand(std::span<const std::string> args, Streams& io) {
    if (printedHelp("reset", args, io))
        return kSuccess;
    if (args.empty())
        throw UsageError("reset needs the units to reset, as \"PAGE: UNIT\"", "reset");
    std::vector<UnitRef> units;
    for (const std::string& arg : args) {
        const UnitRef unit = namedUnit(arg);
        // A unit named twice, once perhaps in brackets, is kept once; otherwise its fields would
        // enter the change list twice.
        if (std::find(units.begin(), units.end(), unit) == units.end())
            units.push_back(unit);
    }

    writeChanges(
        history::resetOf(history::kCliProgram, units),
        [&](const std::vector<std::uint8_t>& bytes) {
            // Read in here because the backup must match the size of the very bytes being changed.
            const auto backup = readBackup(kBackupFileName, bytes.size());
            std::vector<Change> changes;
            for (const UnitRef& unit : units) {
                for (const FieldRef& ref : fieldsOf(*unit.category, unit.unit)) {
                    const auto before =
                        namingFile(kGameFileName, [&] { return storedValue(bytes, ref); });
                    const auto after =
                        namingFile(kBackupFileName, [&] { return storedValue(backup, ref); });
                    // Fields that already hold the backup's value are left out, so units that
                    // match it entirely give an empty list.
                    if (before != after)
                        changes.push_back({ref, before, after});
                }
            }
            return changes;
        },
        "Reset", io.err);
    return kSuccess;
}

} // namespace qm::cli
