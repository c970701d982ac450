// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "statsfile/change_set.h"

namespace qm::history {

enum class EntryKind {
    Write, // a write of the player's: SAVE, Default All, an import, a table Save, a reset
    Undo,  // "undo of #N": the old values of entry N written back
    Redo,  // "redo of #N": entry N's new values written again after its undo
};

// An entry the game file held only part of, as the next run settles it: the line written
// ahead of the settling write, then the one after it.
enum class Settling {
    None,
    Finishing,   // "#12 cut short; finishing it"
    RollingBack, // "#12 cut short; rolling it back"
    Finished,    // "#12 finished": written, all of it
    RolledBack,  // "#12 rolled back": none of it written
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
    // Held in part: not confirmed, and the game file holds some of its new values and some
    // of its old ones (an in-place write stopped between two runs of bytes); neither written
    // nor not written until it is settled (see settlement.h).
    bool inPart = false;
    Settling settling = Settling::None;
    // The fields its heading counts; `changes` holds fewer when it is cut off.
    std::size_t fieldCount = 0;
    // Its last lines are missing (lost in a crash, or cut off in the middle of a line): what
    // is there is read, and undo takes back those fields only.
    bool cutOff = false;
    // A line of it could not be read (changed by hand): shown, never undone.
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
