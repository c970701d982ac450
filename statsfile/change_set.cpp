// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "change_set.h"

#include <set>
#include <utility>

#include "text_util.h"

namespace qm::statsfile {

// Compares requested assignments with the current bytes, keeps those that alter something as
// before and after values, and leaves the writing to a separate step, so the list can be counted
// first.
std::vector<Change> changesFor(std::span<const Assignment> assignments,
                               std::span<const std::uint8_t> bytes) {
    std::vector<Change> changes;
    for (const Assignment& assignment : assignments) {
        const std::uint16_t before = storedValue(bytes, assignment.ref);
        if (before != assignment.stored && assignment.text != storedText(bytes, assignment.ref))
            changes.push_back({assignment.ref, before, assignment.stored});
    }
    return changes;
}

// Changes are written in order, so the last one for a field wins.
void applyChanges(std::span<const Change> changes, std::span<std::uint8_t> bytes) {
    for (const Change& change : changes)
        setStoredValue(bytes, change.ref, change.after);
}

std::string changeCount(std::span<const Change> changes) {
    // The set holds each page and unit pair once, however many of its fields change.
    std::set<std::pair<const stats::Category*, int>> units;
    for (const Change& change : changes)
        units.emplace(change.ref.category, change.ref.unit);
    return counted(changes.size(), "field") + " in " + counted(units.size(), "unit");
}

} // namespace qm::statsfile
