#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the running editor, through AT-SPI.

Usage: atspi_check.py CHANGED_DESCRIPTION
Checks that the page in view has a push button named "SAVE" with a Press action and a
control described as CHANGED_DESCRIPTION, then presses that SAVE button.
"""
import sys
import time

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def editor():
    # The bridge registers a little after the window shows.
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and any(
                    n.name == "SAVE" for n in walk(app)):
                return app
        time.sleep(0.2)
    sys.exit("FAIL: no application with a SAVE control on the accessibility bus")


def main():
    want = sys.argv[1]
    app = editor()
    buttons = [n for n in walk(app) if n.name == "SAVE" and showing(n)]
    if len(buttons) != 1:
        sys.exit(f"FAIL: {len(buttons)} SAVE controls showing, expected 1")
    save = buttons[0]
    if save.getRoleName() != "push button":
        sys.exit(f"FAIL: SAVE is a \"{save.getRoleName()}\", not a push button")
    print(f"-- SAVE is a {save.getRoleName()}")

    described = [n for n in walk(app) if showing(n) and n.description == want]
    if not described:
        found = sorted({n.description for n in walk(app) if n.description})
        sys.exit(f"FAIL: no control described \"{want}\"; descriptions: {found}")
    print(f"-- \"{described[0].name}\" is described \"{want}\"")

    action = save.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        sys.exit(f"FAIL: SAVE's actions are {names}, without Press")
    action.doAction(names.index("Press"))
    print("-- pressed SAVE through AT-SPI")


if __name__ == "__main__":
    main()
