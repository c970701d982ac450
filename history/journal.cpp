// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal.h"

#include "statsfile/field_ref.h"

namespace qm::history {
namespace {

using statsfile::Change;

// A field's bytes as a value of its width stores them, lowest first.
std::vector<std::uint8_t> storedBytes(const Change& change, std::uint16_t value) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(change.ref.offset()) +
                                    change.ref.width());
    statsfile::setStoredValue(bytes, change.ref, value);
    return {bytes.end() - static_cast<std::ptrdiff_t>(change.ref.width()), bytes.end()};
}

enum class FieldState { Old, New, Mixed, Foreign };

FieldState stateOf(const Change& change, std::span<const std::uint8_t> game) {
    const auto offset = change.ref.offset();
    if (offset < 0 || static_cast<std::size_t>(offset) + change.ref.width() > game.size())
        return FieldState::Foreign;
    const auto before = storedBytes(change, change.before);
    const auto after = storedBytes(change, change.after);
    bool allOld = true;
    bool allNew = true;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::uint8_t now = game[static_cast<std::size_t>(offset) + i];
        if (now != before[i] && now != after[i])
            return FieldState::Foreign;
        allOld = allOld && now == before[i];
        allNew = allNew && now == after[i];
    }
    // A field always differs from its old value somewhere, so it is never both.
    return allNew ? FieldState::New : allOld ? FieldState::Old : FieldState::Mixed;
}

} // namespace

Held heldOf(const Entry& entry, std::span<const std::uint8_t> game) {
    // A write that named no field changed only bytes outside the fields, as an entry says
    // nothing of: as ever, it counts as written when it is read whole.
    if (entry.changes.empty())
        return entry.cutOff || entry.damaged ? Held::None : Held::All;
    bool anyOld = false;
    bool anyNew = false;
    for (const Change& change : entry.changes) {
        switch (stateOf(change, game)) {
        case FieldState::Old:
            anyOld = true;
            break;
        case FieldState::New:
            anyNew = true;
            break;
        case FieldState::Mixed:
            return Held::Part;
        case FieldState::Foreign:
            break;
        }
    }
    if (anyOld && anyNew)
        return Held::Part;
    return anyNew ? Held::All : Held::None;
}

bool needsSettling(const Entry& entry, std::span<const std::uint8_t> game) {
    if (entry.confirmed)
        return false;
    return entry.settling == Settling::Finishing || entry.settling == Settling::RollingBack ||
           heldOf(entry, game) == Held::Part;
}

std::size_t fieldsHeld(const Entry& entry, std::span<const std::uint8_t> game) {
    std::size_t held = 0;
    for (const Change& change : entry.changes)
        held += stateOf(change, game) == FieldState::New ? 1 : 0;
    return held;
}

Way settlingWay(const Entry& entry) {
    return entry.cutOff || entry.damaged ? Way::Back : Way::Forward;
}

std::vector<std::uint8_t> settledBytes(const Entry& entry, Way way,
                                       std::span<const std::uint8_t> game) {
    std::vector<std::uint8_t> bytes(game.begin(), game.end());
    for (const Change& change : entry.changes)
        if (stateOf(change, game) != FieldState::Foreign)
            statsfile::setStoredValue(bytes, change.ref,
                                      way == Way::Forward ? change.after : change.before);
    return bytes;
}

} // namespace qm::history
