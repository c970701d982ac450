// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "actions.h"

#include "statsfile/field_ref.h"
#include "statsfile/text_util.h"

namespace qm::history {

using statsfile::quoted;

// Pairs the writing program with the wording of its write, which entryText later puts into the
// entry's heading. Most wordings are only shown, but those of undo and redo are also parsed when
// the history is read.
Action saveOf(std::string_view program, const stats::Category& category, int unit) {
    return {std::string(program), "SAVE of " + quoted(statsfile::unitTitle(category, unit))};
}

Action defaultAll(std::string_view program) {
    return {std::string(program), "Default All"};
}

// The name goes in as given; entryText replaces its control characters.
Action importOf(std::string_view program, std::string_view fileName) {
    return {std::string(program), "import of " + std::string(fileName)};
}

Action tableSaveOf(std::string_view program, const stats::Category& category) {
    return {std::string(program), "table Save of " + std::string(category.caption)};
}

Action resetOf(std::string_view program, std::span<const statsfile::UnitRef> units) {
    std::string what = "reset of ";
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (i > 0)
            what += ", ";
        // Each unit's category must be non-null, as it is dereferenced here.
        what += quoted(statsfile::unitTitle(*units[i].category, units[i].unit));
    }
    return {std::string(program), what};
}

// readKind in entry_text.cpp matches this exact prefix and number: "undo of #12" gives target 12.
Action undoOf(std::string_view program, int entry) {
    return {std::string(program), "undo of #" + std::to_string(entry)};
}

// Bound to readKind in the same way.
Action redoOf(std::string_view program, int entry) {
    return {std::string(program), "redo of #" + std::to_string(entry)};
}

} // namespace qm::history
