// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "history_entry.h"

// The entry written ahead of a write as its journal: it holds every field's old and new
// value, so that a write the game file holds only part of can be finished or rolled back.
namespace qm::history {

// How much of an entry's write the game file holds, byte by byte: a field whose every byte
// is its old value's or its new value's is the entry's; one with a byte of neither was
// changed since by someone else, and counts for neither.
enum class Held {
    None, // every field of the entry's holds its old value
    All,  // every one its new value
    Part, // some the old, some the new, or a field with bytes of each
};
Held heldOf(const Entry& entry, std::span<const std::uint8_t> game);
// Whether the entry is still to be settled against those bytes: not confirmed, and held in
// part, or its settling was begun ("#12 cut short; finishing it") and never said done.
bool needsSettling(const Entry& entry, std::span<const std::uint8_t> game);
// How many of its fields hold their new value whole.
std::size_t fieldsHeld(const Entry& entry, std::span<const std::uint8_t> game);

// The way an entry held in part is settled: finished when the history holds it whole, else
// rolled back.
//
// Finished, since the player asked for that write, and the entry says all of it: the game
// file changes only once its entry is on disk (recordedRewrite waits for the entry's flush
// before the rename or the first byte written in place), so an entry held in part was whole
// on disk before any byte of its write changed, and names every field the write was to
// change, with the value it was to get.
//
// Rolled back, when the history lost its last lines (cut off) or a line of it was changed
// by hand (damaged): the fields it does not name cannot be finished, and what it names
// goes back to what the write found.
enum class Way { Forward, Back };
Way settlingWay(const Entry& entry);

// The game file's bytes with every field of the entry's at its new value (Forward) or its
// old one (Back); a field changed since by someone else is left as it is.
std::vector<std::uint8_t> settledBytes(const Entry& entry, Way way,
                                       std::span<const std::uint8_t> game);

} // namespace qm::history
