// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo.h"

#include <algorithm>

#include "entry_text.h"
#include "gamefile/game_files.h"
#include "history_reading.h"
#include "settlement.h"
#include "stats/value_text.h"
#include "statsfile/field_ref.h"

namespace qm::history {
namespace {

using Reason = UndoRefused::Reason;
using statsfile::Change;

std::string entryName(int number) {
    return "#" + std::to_string(number);
}

// The result points into `entries`, so it holds only while that vector lives and is not changed.
// Null means no entry has the number.
const Entry* numbered(const std::vector<Entry>& entries, int number) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const Entry& entry) { return entry.number == number; });
    return found == entries.end() ? nullptr : &*found;
}

// The unit goes in along with the field's definition because the same stored number is put into
// words for one field of one unit.
std::string valueText(const statsfile::FieldRef& ref, std::uint16_t stored) {
    return stats::exactValueText(ref.definition(), ref.unit, stored);
}

// Each field set from `from` to `to`, where the game file holds `from` for every one of
// them; else refused, naming each field that holds something else.
std::vector<Change> checkedChanges(const Entry& entry, bool backwards,
                                   std::span<const std::uint8_t> game, const std::string& refusal) {
    // Everything is gathered before anything is decided, so a refusal can name every differing
    // field at once, not just the first.
    std::vector<Change> changes;
    std::vector<UndoRefused::Conflict> conflicts;
    std::string message = refusal;
    for (const Change& change : entry.changes) {
        // For an entry that took a field from 50 to 60, an undo (`backwards`) expects 60 and sets
        // 50, while a redo expects 50 and sets 60.
        const std::uint16_t from = backwards ? change.after : change.before;
        const std::uint16_t to = backwards ? change.before : change.after;
        const auto at = static_cast<std::size_t>(std::max(0, change.ref.offset()));
        // The end of the field is tested before its value is read. A two-byte field at offset 99
        // of a 100-byte game file gives 101 > 100 and is reported as holding "nothing".
        if (at + change.ref.width() > game.size()) {
            conflicts.push_back({change.ref, valueText(change.ref, from), "nothing"});
        } else if (const auto now = statsfile::storedValue(game, change.ref); now != from) {
            conflicts.push_back(
                {change.ref, valueText(change.ref, from), valueText(change.ref, now)});
        } else {
            // The new change has its own before and after: for an undo they are the entry's two
            // values swapped.
            changes.push_back({change.ref, from, to});
        }
    }
    // It is all or nothing: one conflict among ten fields refuses the whole step, so an entry is
    // never half undone.
    if (conflicts.empty())
        return changes;
    for (const auto& conflict : conflicts)
        message += "\n  " + statsfile::unitTitle(*conflict.ref.category, conflict.ref.unit) + ": " +
                   std::string(conflict.ref.fieldName()) + " is " + conflict.found + " now, not " +
                   conflict.expected;
    // The message is complete by now, which lets the conflicts be moved into the exception for
    // callers that want them field by field.
    throw UndoRefused(Reason::FieldsChanged, entry.number, message, std::move(conflicts));
}

// An `undoneBy` of 0 means that no undo stands against the write. An entry without changes is left
// out, as there would be no old value to write back.
bool undoable(const Entry& entry) {
    return entry.kind == EntryKind::Write && entry.written && entry.undoneBy == 0 &&
           !entry.changes.empty();
}

// The newest write left to undo, or a damaged entry before it that may have been written:
// named rather than stepped over, since what it changed cannot be known whole.
const Entry* newestToUndo(const std::vector<Entry>& entries) {
    // The walk goes from the back, where the newest entry is. A damaged entry is passed over only
    // when it is confirmed as not written or is already undone; otherwise it ends the search, and
    // refuseUnlessUndoable then turns it down.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->inPart || (it->damaged && !(it->confirmed && !it->written) && it->undoneBy == 0) ||
            undoable(*it))
            return &*it;
    return nullptr;
}

// No undo or redo steps over a newest entry held in part: undo() and redo() settle it
// first; a plan alone is refused.
void refuseIfUnsettled(const std::vector<Entry>& entries, std::span<const std::uint8_t> game) {
    // Only the last entry is looked at here. An older one marked as held in part is caught by
    // refuseUnlessUndoable if it becomes the target.
    if (entries.empty() || !entries.back().inPart)
        return;
    throw UndoRefused(Reason::Unsettled, entries.back().number,
                      settlementToComeText(settlementOf(entries.back(), game)));
}

// The newest undo whose write is still undone by it, and that write.
std::pair<const Entry*, const Entry*> newestToRedo(const std::vector<Entry>& entries) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        // Only an undo that reached the game file and reads whole can be redone; others are
        // stepped over.
        if (it->kind != EntryKind::Undo || !it->written || it->damaged)
            continue;
        const Entry* target = numbered(entries, it->target);
        // The link must hold from both sides. If #13 and #15 both undid #12 and its `undoneBy` is
        // 15, then #13 no longer counts and #15 is the one to redo.
        if (target != nullptr && target->undoneBy == it->number)
            return {&*it, target};
    }
    return {nullptr, nullptr};
}

// The first check that fails picks the reason, so a damaged entry is reported as damaged before
// its kind or its written state is considered.
void refuseUnlessUndoable(const Entry& entry) {
    const std::string name = entryName(entry.number);
    if (entry.inPart)
        throw UndoRefused(Reason::Unsettled, entry.number,
                          name + " is in " + kGameFileName +
                              " only in part, so it cannot be undone.");
    if (entry.damaged)
        throw UndoRefused(Reason::Damaged, entry.number,
                          name + " cannot be read whole from the history, so it cannot be undone.");
    // The advice depends on the kind: for #13, an undo of #12, it points to redo; for #14, a redo
    // of #12, it says to undo #12.
    if (entry.kind != EntryKind::Write)
        throw UndoRefused(Reason::NotAWrite, entry.number,
                          entry.kind == EntryKind::Undo
                              ? name + " is an undo of " + entryName(entry.target) +
                                    ": redo takes it back."
                              : name + " is a redo of " + entryName(entry.target) + ": undo " +
                                    entryName(entry.target) + " to take it back.");
    if (!entry.written)
        throw UndoRefused(Reason::NotWritten, entry.number,
                          name + " never got into " + kGameFileName +
                              ": there is nothing of it to undo.");
    if (entry.undoneBy != 0)
        throw UndoRefused(Reason::AlreadyUndone, entry.number,
                          name + " was undone already, by " + entryName(entry.undoneBy) + ".");
}

} // namespace

UndoStep planUndo(const std::string& historyPath, std::span<const std::uint8_t> game,
                  std::string_view program, std::optional<int> entry) {
    const NewestEntries newest =
        readNewestEntries(historyPath, game, [&](const std::vector<Entry>& entries) {
            // With a number given, the test holds once the entries reach back that far: for #12, a
            // list starting at #10 or at #12 will do. It holds even if the number itself turns out
            // to be absent.
            if (entry)
                return !entries.empty() && entries.front().number <= *entry;
            return newestToUndo(entries) != nullptr;
        });
    // This comes before the target is chosen, so an unsettled newest entry blocks the undo of an
    // older one too.
    refuseIfUnsettled(newest.entries, game);
    const Entry* target = entry ? numbered(newest.entries, *entry) : newestToUndo(newest.entries);
    if (target == nullptr && entry) {
        std::string message = "The history has no entry " + entryName(*entry) + ".";
        // With #5 as the oldest entry kept, asking for #3 adds this explanation, while asking for
        // a number past the newest does not.
        if (*entry < newest.firstKept)
            message += " Entries before " + entryName(newest.firstKept) +
                       " were dropped to keep it under 1 MiB.";
        throw UndoRefused(Reason::NoSuchEntry, *entry, message);
    }
    if (target == nullptr)
        throw UndoRefused(Reason::NothingToUndo, 0,
                          "There is no write in the history left to undo.");
    // This is needed even when no number was given, since newestToUndo can return a damaged entry.
    refuseUnlessUndoable(*target);
    const std::string name = entryName(target->number);
    return {target->number, target->what, undoOf(program, target->number),
            checkedChanges(*target, true, game,
                           name + " cannot be undone: " + kGameFileName +
                               " no longer holds what it wrote:"),
            target->fieldCount};
}

UndoStep planRedo(const std::string& historyPath, std::span<const std::uint8_t> game,
                  std::string_view program) {
    const NewestEntries newest =
        readNewestEntries(historyPath, game, [](const std::vector<Entry>& entries) {
            return newestToRedo(entries).first != nullptr;
        });
    refuseIfUnsettled(newest.entries, game);
    // Both pointers are null or neither is, so testing `undone` covers `target` as well.
    const auto [undone, target] = newestToRedo(newest.entries);
    if (undone == nullptr)
        throw UndoRefused(Reason::NothingToRedo, 0,
                          "There is no undo in the history left to redo.");
    // newestToRedo checks the undo for damage but not the write it undid, so that is done here.
    if (target->damaged)
        throw UndoRefused(Reason::Damaged, target->number,
                          entryName(target->number) +
                              " cannot be read whole from the history, so it cannot be redone.");
    // A redo goes forwards: each field must still hold the old value the undo put back, and gets
    // the write's value again.
    return {target->number, target->what, redoOf(program, target->number),
            checkedChanges(*target, false, game,
                           entryName(target->number) + " cannot be redone: " + kGameFileName +
                               " no longer holds what its undo " + entryName(undone->number) +
                               " wrote back:"),
            target->fieldCount};
}

namespace {

// undo() and redo() differ only in `plan`. A refusal thrown by it leaves the callback before any
// new bytes are returned.
UndoResult writeStep(const std::string& historyPath,
                     const std::function<UndoStep(std::span<const std::uint8_t>)>& plan,
                     const RewriteHooks& hooks, const RewriteFn& rewrite,
                     std::optional<Settlement>* settled) {
    UndoResult result;
    // Planned under the lock, on the bytes as they are then; recordedRewrite reads the
    // action only once the plan is made.
    Action action;
    const ComputeNewBytes compute = [&](const std::vector<std::uint8_t>& current) {
        // recordedRewrite settled the newest entry before: the plan finds none held in part.
        result.step = plan(current);
        action = result.step.action;
        // The current bytes are const, so the changes go into a copy that becomes the new content.
        auto bytes = current;
        statsfile::applyChanges(result.step.changes, bytes);
        return std::optional(std::move(bytes));
    };
    // `action` is still empty at this call and is filled in by `compute`, so it has to outlive the
    // call, as `result` does.
    result.outcome =
        recordedRewrite(historyPath, action, compute, hooks, rewrite, &result.entry, settled);
    return result;
}

} // namespace

UndoResult undo(const std::string& historyPath, std::string_view program, std::optional<int> entry,
                const RewriteHooks& hooks, const RewriteFn& rewrite,
                std::optional<Settlement>* settled) {
    return writeStep(
        historyPath,
        [&](std::span<const std::uint8_t> game) {
            // The target is looked up anew from the bytes handed in under the lock, so a plan
            // shown earlier is not relied on.
            return planUndo(historyPath, game, program, entry);
        },
        hooks, rewrite, settled);
}

UndoResult redo(const std::string& historyPath, std::string_view program, const RewriteHooks& hooks,
                const RewriteFn& rewrite, std::optional<Settlement>* settled) {
    return writeStep(
        historyPath,
        [&](std::span<const std::uint8_t> game) { return planRedo(historyPath, game, program); },
        hooks, rewrite, settled);
}

} // namespace qm::history
