#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in a page's units table, through AT-SPI.

Usage: units_table_atspi.py TITLE UNIT FIELD VALUE [--first-column FIELD] [--press-save]
Checks that a table named TITLE shows, that a column header reads FIELD and a row header
UNIT, and that their cell reads VALUE; prints the row's index as "row N". With
--first-column, checks that the first column a screen reader meets is that field's, as
the page shows it first. With --press-save, presses the table window's Save button
through AT-SPI.
"""
import sys
import time

import pyatspi

from atspi_check import walk


def find_table(title):
    # The bridge registers a little after the window shows.
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for node in walk(app):
                if node.name == title and node.getRoleName() == "table":
                    return app, node
        time.sleep(0.2)
    sys.exit(f"FAIL: no table named \"{title}\" on the accessibility bus")


def header_name(header):
    return header.name if header is not None else ""


def main():
    title, unit, field, value = sys.argv[1:5]
    app, table = find_table(title)
    print(f"-- \"{title}\" is a {table.getRoleName()}")
    cells = table.queryTable()
    columns = [header_name(cells.getColumnHeader(c)) for c in range(cells.nColumns)]
    if field not in columns:
        sys.exit(f"FAIL: no column header \"{field}\"; headers: {columns}")
    column = columns.index(field)
    options = sys.argv[5:]
    if "--first-column" in options:
        first = options[options.index("--first-column") + 1]
        if columns[0] != first:
            sys.exit(f"FAIL: the first column is \"{columns[0]}\", expected \"{first}\"; "
                     f"headers: {columns}")
        print(f"-- the first column is \"{first}\"")
    rows = [header_name(cells.getRowHeader(r)).removesuffix(" *") for r in range(cells.nRows)]
    if unit not in rows:
        sys.exit(f"FAIL: no row header \"{unit}\"; headers: {rows}")
    row = rows.index(unit)
    print(f"-- {cells.nRows} rows, {cells.nColumns} columns; \"{field}\" is column {column}")
    shown = cells.getAccessibleAt(row, column).name
    if shown != value:
        sys.exit(f"FAIL: {unit}'s {field} reads \"{shown}\", expected \"{value}\"")
    print(f"-- {unit}'s {field} reads \"{shown}\"")
    print(f"row {row}")

    if "--press-save" in options:
        # The table window's "Save"; the pages' panels read "SAVE".
        buttons = [n for n in walk(app) if n.name == "Save" and n.getRoleName() == "push button"
                   and n.getState().contains(pyatspi.STATE_SHOWING)]
        if len(buttons) != 1:
            sys.exit(f"FAIL: {len(buttons)} Save buttons showing, expected 1")
        action = buttons[0].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            sys.exit(f"FAIL: Save's actions are {names}, without Press")
        action.doAction(names.index("Press"))
        print("-- pressed Save through AT-SPI")


if __name__ == "__main__":
    main()
