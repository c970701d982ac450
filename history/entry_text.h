// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "actions.h"
#include "history_entry.h"

// The history file's text. An entry, as it is written ahead of its write:
//
//   #12 2026-12-17 22:03:11 +01:00 quartermaster: SAVE of "Vehicles: Light Tank" (2 fields)
//   [Vehicles: Light Tank]
//   Cost = 700 ; was 600
//   Speed = 9 ; was 8
//
// and once the game file holds it, a line "#12 written" (or "#12 not written", when a
// later write found that it never got there). An entry that the game file was found to hold
// only part of is settled by the next run, which says so ahead of its write:
//
//   #12 cut short; finishing it        (or "#12 cut short; rolling it back")
//   #12 finished                       (or "#12 rolled back")
//
// The field lines are a stats file's lines, with the value the write found in the comment.
namespace qm::history {

// The size the file is kept under: entries of a few fields each, some thousands of them.
inline constexpr std::size_t kHistoryCap = 1024 * 1024;

// The comment lines a new history file starts with.
std::string fileHeadingText();
// "; Entries before #154 were dropped to keep this file under 1 MiB.", and its line break.
std::string droppedNote(int firstKept);

// The fields whose stored values differ between the two images of the game file, in the
// order a stats file lists them. A field outside either image is left out.
std::vector<statsfile::Change> fieldChanges(std::span<const std::uint8_t> before,
                                            std::span<const std::uint8_t> after);

// One entry as written ahead: a blank line, its heading, then a [PAGE: UNIT] section for
// each unit with a "FIELD = NEW ; was OLD" line for each field changed.
std::string entryText(int number, std::string_view time, const Action& action,
                      std::span<const statsfile::Change> changes);
// "#12 written" or "#12 not written", with its line break.
std::string outcomeLine(int number, bool written);
// "#12 cut short; finishing it", "#12 finished" ..., with its line break; empty for None.
std::string settlingLine(int number, Settling settling);
// What goes before new text added to a history whose last byte is `lastByte` (empty for an
// empty file): nothing after a line break, else a mark that the last line was cut off
// inside, and a line break.
std::string endOfLastLine(std::string_view lastByte);

// A history file's text read back. What cannot be read is named in `problems` and left
// out, or marks its entry damaged.
struct ParsedHistory {
    std::vector<Entry> entries; // `written` and `confirmed` from the outcome lines only
    std::vector<HistoryProblem> problems;
    int firstKept = 1;
};
// `firstLine` is the number of the text's first line in the file.
ParsedHistory parseHistoryText(std::string_view text, int firstLine = 1);

// Where the text's last entry heading starts, if it has one: a history read from its end
// is parsed from there on, or from an earlier heading.
std::optional<std::size_t> lastHeadingAt(std::string_view text);
// Where its first entry heading starts.
std::optional<std::size_t> firstHeadingAt(std::string_view text);

} // namespace qm::history
