// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "actions.h"
#include "history_entry.h"
#include "recorded_rewrite.h"
#include "settlement.h"

// Undo and redo of the history's entries, written through the guarded rewrite and recorded
// as entries of their own. Undoing entry N writes back its old values, only where the game
// file still holds the values N wrote; redo takes back the newest undo the same way.
namespace qm::history {

// Why an undo or a redo writes nothing. what() says it in a sentence, with every changed
// field on a line of its own.
class UndoRefused : public std::runtime_error {
public:
    enum class Reason {
        NothingToUndo, // no write is left that was not undone
        NothingToRedo, // no undo is left that was not redone
        NoSuchEntry,   // the history has no entry of that number
        NotWritten,    // the entry's write never got into the game file
        AlreadyUndone, // an undo took it back already
        NotAWrite,     // an undo or a redo: redo takes back an undo, undo N a redo's write
        Damaged,       // a line of it in the history cannot be read
        FieldsChanged, // the game file no longer holds what the entry wrote
        Unsettled,     // the newest entry is held in part, and is to be settled first
    };
    // A field changed since the entry: the value the entry left, the value there now.
    struct Conflict {
        statsfile::FieldRef ref;
        std::string expected;
        std::string found;
    };
    UndoRefused(Reason reason, int entry, const std::string& message,
                std::vector<Conflict> conflicts = {})
        : std::runtime_error(message), reason_(reason), entry_(entry),
          conflicts_(std::move(conflicts)) {}
    Reason reason() const noexcept { return reason_; }
    int entry() const noexcept { return entry_; } // 0 for NothingToUndo, NothingToRedo
    const std::vector<Conflict>& conflicts() const noexcept { return conflicts_; }

private:
    Reason reason_;
    int entry_;
    std::vector<Conflict> conflicts_;
};

// What an undo or a redo writes: `changes` hold each field's value now (before) and the
// value it gets (after).
struct UndoStep {
    int target = 0;         // the entry undone or redone
    std::string targetWhat; // its action: "SAVE of \"Vehicles: Light Tank\""
    Action action;          // "undo of #12", "redo of #12"
    std::vector<statsfile::Change> changes;
    // The fields the target's heading counts: more than `changes` hold when the history lost
    // its last lines, and only the fields it still names are undone.
    std::size_t countedFields = 0;
};

// The undo of entry `entry`, or of the newest write not undone yet, against the game
// file's bytes `game`. Throws UndoRefused; HistoryNotRead when the history cannot be read.
UndoStep planUndo(const std::string& historyPath, std::span<const std::uint8_t> game,
                  std::string_view program, std::optional<int> entry = std::nullopt);
// The redo of the newest undo not redone yet. Throws as planUndo.
UndoStep planRedo(const std::string& historyPath, std::span<const std::uint8_t> game,
                  std::string_view program);

struct UndoResult {
    RewriteOutcome outcome;
    UndoStep step;
    int entry = 0; // the undo's or redo's own entry; 0 when nothing was written
};

// Plans the undo (or redo) under the game file's lock, on the bytes as they are then, and
// writes it through `rewrite` as recordedRewrite does; a newest entry held in part is
// settled first, and the undo planned on the bytes as that left them; `settled`, when
// given, receives what was done, even when the undo then fails or is refused. Throws
// UndoRefused or HistoryNotRead with nothing written, and what recordedRewrite throws.
UndoResult undo(const std::string& historyPath, std::string_view program, std::optional<int> entry,
                const RewriteHooks& hooks, const RewriteFn& rewrite,
                std::optional<Settlement>* settled = nullptr);
UndoResult redo(const std::string& historyPath, std::string_view program, const RewriteHooks& hooks,
                const RewriteFn& rewrite, std::optional<Settlement>* settled = nullptr);

} // namespace qm::history
