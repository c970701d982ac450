// SPDX-FileCopyrightText: 2026 the Quartermaster developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_table.h"

#include <algorithm>

namespace qm::cli {
namespace {

// Holds the command table of the command-line tool: one long help text per command, then
// kCommands, which ties each text to its name, argument summary and handler, and two functions
// that give out the table or one entry of it. The texts stand before kCommands because its
// constant initialiser reads them. They are raw literals, so line breaks and indentation reach the
// reader as typed, and a closing parenthesis directly followed by a double quote would end the
// text early.
constexpr std::string_view kExportHelp =
    R"(Writes every field of every unit of every page as a stats file: a comment line naming
the program, then a [PAGE: UNIT] section per unit with a FIELD = VALUE line per field.
Values are as stored in the game file, with no limits or clamping:
  numbers     decimal, 0 to 255 for a byte, -32768 to 32767 for a word
  lists       the entry's text as the page's list shows it (Level 2, None, Helicopters)
  Side        GDI, NOD, both or neither
  flags       yes or no for the two bytes the page's box writes
A byte that selects no entry, an entry with empty text, or whose text another byte
shares (a flag byte of 2) is written as # and the byte (#200). Fields that a unit has no offset for (the walls) are left out.

Options:
  --csv       one row per unit and field under the header page,unit,field,value
  -o FILE     write to FILE instead of standard output ("-": standard output); a
              regular file is replaced whole, a pipe or a device written to as it is
)";

// The # form from export matters here: a flag byte of 2 is exported as #2, and importing that line
// leaves the 2 alone, whereas "no" would replace it with the byte of an unchecked box.
constexpr std::string_view kImportHelp =
    R"(Applies the stats file FILE ("-" for standard input) to the game file, all or
nothing. Every line is checked first; each error is reported as FILE:LINE: message
and then nothing is written (exit status 1). Fields the file does not name are left
alone, and so is a field whose value is what export prints for it now.

When something changes and default.dat is missing, it is made first from the
untouched game file. The game file is changed in one step, through a temporary copy
beside it; one with a second name (hard link) or an owner the copy could not get is
changed in place instead. It is refused while the editor has the game file open or
another import is changing it.

Options:
  --dry-run   print the fields that would change, as a stats file with the current
              value in a comment, and write nothing
)";

// The backup's value sits behind a semicolon as a comment, so importing "Cost = 300 ; default 250"
// sets 300 and the 250 is only for the reader.
constexpr std::string_view kDiffHelp =
    R"(Prints the fields whose value in the game file differs from default.dat, as a stats
file holding only those units and fields; each line ends with a comment giving the
backup's value (Cost = 300 ; default 250). The output can be imported as it is:
  quartermaster-cli diff > my-mod.ini        (on one machine)
  quartermaster-cli import my-mod.ini        (on another)
)";

// Each PAGE: UNIT is quoted in the example because the names contain spaces, which the shell would
// otherwise split into several arguments.
constexpr std::string_view kResetHelp =
    R"(Puts every field of the named units back to its bytes in default.dat and touches no
other byte of the game file, for example:
  quartermaster-cli reset "Vehicles: Mammoth Tank" "Infantry: Commando"
PAGE is the page's tab caption: Naval Units, Air Units, Vehicles, Infantry or
Buildings. It is refused while the editor has the game file open.
)";

// The entry numbers listed here are the ones undo takes as N. The comment after a field holds the
// value from before the write, so "Cost = 700 ; was 600" means that undoing the entry brings back
// 600.
constexpr std::string_view kHistoryHelp =
    R"(Lists the writes of the game file recorded in quartermaster-history.txt, beside it,
oldest first: each entry's number, the local time with its offset from UTC, the
program and what it did (SAVE of "Vehicles: Light Tank", Default All, import of
mod.ini, undo of #12), then each field it changed as a stats file line with the value
it found in a comment (Cost = 700 ; was 600). A comment after an entry says when it
was undone, never got into the game file, or was cut short with only part of it in
the game file, which the next write finishes or rolls back first. Parts of the
history that cannot be read are named on standard error; the rest is listed.

Options:
  -n N        only the newest N entries
)";

// For an entry that changed Cost from 600 to 700, undo needs the file to hold 700 and then writes
// 600. If Cost is 650 by now, the entry's other fields stay as they are too.
constexpr std::string_view kUndoHelp =
    R"(Writes back the values that entry N of the history changed, or without N those of
the newest write not undone yet, all in one step: repeated, it steps back through the
history. Only where the game file still holds every value the entry wrote: a field
changed since, by any program, refuses the whole undo (exit status 1), naming the field,
the value there now and the one the entry left, and nothing is written. The undo is an
entry of the history itself ("undo of #12"). A write that was cut short with only part
of it in the game file is finished (or rolled back) first, and then undone; it is never
stepped over. It is refused while the editor has the game file open.

Options:
  --dry-run   print the fields that would change, as a stats file with the current
              value in a comment, and write nothing
)";

// Continuing that example, the undo left 600, so redo needs to find 600 and then writes 700 again.
constexpr std::string_view kRedoHelp =
    R"(Takes back the newest undo that no redo took back yet: writes again the values its
entry wrote, where the game file still holds what the undo wrote back; otherwise it
is refused as an undo is (exit status 1). The redo is an entry of the history itself
("redo of #12").

Options:
  --dry-run   print the fields that would change and write nothing
)";

// The initialisers are positional: name, arguments, one-line summary, long help, handler. The
// first three string members would still compile if swapped, so keep their order. A command has to
// be listed here for findCommand to find it.
constexpr CommandRecord kCommands[] = {
    {"export", "[--csv] [-o FILE]", "every unit of every page, as a stats file", kExportHelp,
     exportCommand},
    {"import", "FILE [--dry-run]", "apply a stats file to the game file, all or nothing",
     kImportHelp, importCommand},
    {"diff", "", "the fields that differ from default.dat, as a stats file", kDiffHelp,
     diffCommand},
    {"reset", "\"PAGE: UNIT\"...", "put the named units back to their values in default.dat",
     kResetHelp, resetCommand},
    {"history", "[-n N]", "the writes of the game file recorded beside it, with what each changed",
     kHistoryHelp, historyCommand},
    {"undo", "[N] [--dry-run]", "write back what entry N, or the newest write, changed", kUndoHelp,
     undoCommand},
    {"redo", "[--dry-run]", "take back the newest undo", kRedoHelp, redoCommand},
};

} // namespace

// The span views a static array, so it stays valid for the whole run and the caller owns nothing;
// entries come in the order written above.
std::span<const CommandRecord> commandTable() {
    return kCommands;
}

const CommandRecord* findCommand(std::string_view name) {
    // The name must match in full and in case: "undo" is found, while "Undo", "un" and an empty
    // name are not. Were a name listed twice, the first entry would win.
    const auto found =
        std::find_if(std::begin(kCommands), std::end(kCommands),
                     [&](const CommandRecord& command) { return command.name == name; });
    // The end pointer must not reach the caller, as it points past the last entry; nullptr stands
    // for an unknown command and has to be checked before use.
    return found == std::end(kCommands) ? nullptr : found;
}

} // namespace qm::cli
