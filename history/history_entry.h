// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "statsfile/change_set.h"

namespace qm::history {

enum class EntryKind {
    Write, // a write of the player's: SAVE, Default All, an import, a table Save, a reset
    Undo,  // "undo of #N": the old values of entry N written back
    Redo,  // "redo of #N": entry N's new values written again after its undo
};

// One write as the history holds it.
struct Entry {
    int number = 0;
    std::string time;    // local time with its offset from UTC: "2026-12-17 22:03:11 +01:00"
    std::string program; // "quartermaster" or "quartermaster-cli"
    std::string what;    // the action: "SAVE of \"Vehicles: Light Tank\"", "undo of #12"
    EntryKind kind = EntryKind::Write;
    int target = 0; // Undo and Redo: the entry they undo or redo
    // Each changed field: `before` the value the write found, `after` the one it wrote.
    std::vector<statsfile::Change> changes;
    // The game file holds the write: confirmed in the history, or, for an entry written
    // ahead whose write was never confirmed, all its new values are in the game file.
    bool written = false;
    bool confirmed = false; // written because the history says so, not found in the file
    // Part of it could not be read (cut off, or changed by hand): shown, never undone.
    bool damaged = false;
    // A Write taken back by this Undo entry, with no redo since; 0 when none.
    int undoneBy = 0;
    int line = 0; // the line of the history file its heading is on
};

// A part of the history file that could not be read, named once for the player.
struct HistoryProblem {
    int line = 0;
    std::string what; // "entry #12 is cut off; it cannot be undone"
};

// What the history file holds, oldest entry first.
struct History {
    std::vector<Entry> entries;
    std::vector<HistoryProblem> problems;
    // Older entries were dropped to keep the file under its cap: the first number kept,
    // and 1 when none were.
    int firstKept = 1;
};

} // namespace qm::history
