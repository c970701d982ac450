// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "memory_page.h"

#include <algorithm>
#include <stdexcept>

#include "stats/lists.h"

using qm::stats::FieldKind;

namespace qmtest {

namespace {

// Looks a name up without inserting it, so a const page can be asked about a control that was
// never set.
template <typename Value, typename Map>
Value valueOr(const Map& map, std::string_view key, Value otherwise) {
    const auto found = map.find(key);
    return found == map.end() ? otherwise : Value(found->second);
}

} // namespace

// Registers each control under its name with the kind its field calls for; later calls are checked
// against this table. A name that comes up twice keeps the last kind.
MemoryPage::MemoryPage(const qm::stats::Category& category) {
    for (const qm::stats::Field& field : category.fields) {
        const std::string first(field.controls[0]);
        switch (field.kind) {
        case FieldKind::Number:
            controls_.insert_or_assign(first, Control{Kind::Number});
            break;
        case FieldKind::Armour:
        case FieldKind::Weapon:
        case FieldKind::Construction:
            // The list's length is kept so that selectEntry can tell which indexes exist.
            controls_.insert_or_assign(
                first, Control{Kind::List, static_cast<int>(qm::stats::listOf(field).size())});
            break;
        case FieldKind::Side:
            controls_.insert_or_assign(first, Control{Kind::CheckBox});
            controls_.insert_or_assign(std::string(field.controls[1]), Control{Kind::CheckBox});
            break;
        case FieldKind::Flag:
        case FieldKind::FlagExactlyOne:
        case FieldKind::InvertedFlag:
            controls_.insert_or_assign(first, Control{Kind::CheckBox});
            break;
        }
        // Labels have a kind of their own, which only setEnabled accepts, as it asks for no
        // particular kind.
        if (!field.label.empty())
            controls_.insert_or_assign(std::string(field.label), Control{Kind::Label});
    }
}

const MemoryPage::Control& MemoryPage::control(std::string_view name,
                                               std::optional<Kind> kind) const {
    const auto found = controls_.find(name);
    // A known name of the wrong kind throws just as an unknown one does.
    if (found == controls_.end() || (kind && found->second.kind != *kind))
        throw std::logic_error("the page has no such control: " + std::string(name));
    return found->second;
}

int MemoryPage::selectedUnit() const {
    return unit;
}

void MemoryPage::setNumber(std::string_view name, int value) {
    // Called only for its check; the control found is not needed.
    control(name, Kind::Number);
    const int limit = limitOf(name);
    // With a limit of 100, 250 is stored as 100 and -5 as 0. A limit of 0 means none, so -5 stays
    // -5.
    numbers.insert_or_assign(std::string(name), limit == 0 ? value : std::clamp(value, 0, limit));
}

std::optional<std::int32_t> MemoryPage::number(std::string_view name) const {
    control(name, Kind::Number);
    const auto found = numbers.find(name);
    // An absent name reads as 0, while a name stored with an empty optional reads as nothing: text
    // that is no number.
    return found == numbers.end() ? std::optional<std::int32_t>(0) : found->second;
}

void MemoryPage::setLimit(std::string_view name, int limit) {
    control(name, Kind::Number);
    // A number already stored is not clamped again; the new limit counts from the next setNumber.
    limits.insert_or_assign(std::string(name), limit);
}

void MemoryPage::selectEntry(std::string_view name, int index) {
    const int size = control(name, Kind::List).listSize;
    // In a list of 5, index 4 is kept, while 5 and -1 both store -1, no selection.
    entries.insert_or_assign(std::string(name), index >= 0 && index < size ? index : -1);
}

int MemoryPage::selectedEntry(std::string_view name) const {
    control(name, Kind::List);
    return valueOr(entries, name, -1);
}

void MemoryPage::setChecked(std::string_view name, bool checked) {
    control(name, Kind::CheckBox);
    checks.insert_or_assign(std::string(name), checked);
}

bool MemoryPage::isChecked(std::string_view name) const {
    control(name, Kind::CheckBox);
    return valueOr(checks, name, false);
}

void MemoryPage::setEnabled(std::string_view name, bool on) {
    control(name, std::nullopt);
    enabled.insert_or_assign(std::string(name), on);
}

int MemoryPage::limitOf(std::string_view name) const {
    // The name is not checked here, nor in isEnabled: an unknown one gets the default rather than
    // an exception.
    return valueOr(limits, name, 0);
}

bool MemoryPage::isEnabled(std::string_view name) const {
    return valueOr(enabled, name, true);
}

} // namespace qmtest
