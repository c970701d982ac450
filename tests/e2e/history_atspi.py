#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the History window when it undoes, through AT-SPI.

Usage: history_atspi.py
Finds the window's list of entries, presses its Undo button through AT-SPI and checks,
within a few seconds and without the editor starting again, that a new entry "undo of #N"
is listed and that entry #N, the newest write before, says "undone by #M" in its Changes
cell and to a screen reader in each of its cells. Prints "undid #N".
"""
import re
import sys
import time

import pyatspi

from atspi_check import showing, walk

ENTRIES = "Entries of the history"


def find_entries():
    # The bridge registers a little after the window shows.
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for node in walk(app):
                if node.name == ENTRIES and showing(node):
                    return app, node
        time.sleep(0.2)
    sys.exit(f"FAIL: no \"{ENTRIES}\" showing on the accessibility bus")


def rows(tree):
    """Each entry's row as {column caption: (text, description)}, by its number."""
    cells = tree.queryTable()
    captions = [cells.getColumnHeader(c).name for c in range(cells.nColumns)]
    entries = {}
    for r in range(cells.nRows):
        row = {captions[c]: (cells.getAccessibleAt(r, c).name,
                             cells.getAccessibleAt(r, c).description)
               for c in range(cells.nColumns)}
        number = re.fullmatch(r"#(\d+)", row["#"][0])
        if number:
            entries[int(number.group(1))] = row
    return entries


def press(app, name):
    buttons = [n for n in walk(app)
               if n.name == name and n.getRoleName() == "push button" and showing(n)]
    if len(buttons) != 1:
        sys.exit(f"FAIL: {len(buttons)} \"{name}\" buttons showing, expected 1")
    action = buttons[0].queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        sys.exit(f"FAIL: {name}'s actions are {names}, without Press")
    action.doAction(names.index("Press"))


def main():
    app, tree = find_entries()
    print(f"-- \"{ENTRIES}\" is a {tree.getRoleName()}")
    before = rows(tree)
    if not before:
        sys.exit("FAIL: the history lists no entry")
    newest = max(before)
    undo = newest + 1
    print(f"-- {len(before)} entries, the newest #{newest}: {before[newest]['Action'][0]}")
    press(app, "Undo")
    print("-- pressed Undo through AT-SPI")
    want = f"undone by #{undo}"
    for _ in range(30):
        after = rows(tree)
        undone = after.get(newest, {})
        if undo in after and undone.get("Changes", ("", ""))[0].endswith(want):
            break
        time.sleep(0.1)
    else:
        sys.exit(f"FAIL: after Undo the history reads {after}")
    if after[undo]["Action"][0] != f"undo of #{newest}":
        sys.exit(f"FAIL: entry #{undo} reads \"{after[undo]['Action'][0]}\"")
    silent = [caption for caption, (_, described) in undone.items() if described != want]
    if silent:
        sys.exit(f"FAIL: entry #{newest}'s cells {silent} are not described \"{want}\": {undone}")
    print(f"-- #{newest} reads \"{undone['Changes'][0]}\", each cell described \"{want}\"")
    print(f"undid #{newest}")


if __name__ == "__main__":
    main()
