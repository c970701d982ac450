#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds of the editor's menu bar, through AT-SPI.

Usage: menu_bar_atspi.py MENU ENTRY WINDOW
Checks that the editor has a menu bar whose menus are File, Edit, View and Help, each with
named entries that can be pressed; then presses ENTRY of MENU and waits for a window
named WINDOW to show.
"""
import sys
import time

import pyatspi

from atspi_check import walk

MENUS = ["File", "Edit", "View", "Help"]


def menu_bar():
    # The bridge registers a little after the window shows.
    for _ in range(50):
        for app in pyatspi.Registry.getDesktop(0):
            if app is None:
                continue
            for node in walk(app):
                if node.getRoleName() == "menu bar":
                    return app, node
        time.sleep(0.2)
    sys.exit("FAIL: no menu bar on the accessibility bus")


def children(node):
    return [node.getChildAtIndex(i) for i in range(node.childCount)]


def action_names(node):
    action = node.queryAction()
    return action, [action.getName(i) for i in range(action.nActions)]


def entries_of(menu):
    # A menu of the bar holds its popup, which holds the entries; separators have no name.
    popups = [c for c in children(menu) if c.getRoleName() in ("menu", "popup menu")]
    source = popups[0] if popups else menu
    return [c for c in children(source) if c.getRoleName() != "separator"]


def main():
    want_menu, want_entry, want_window = sys.argv[1:4]
    app, bar = menu_bar()
    menus = children(bar)
    names = [m.name for m in menus]
    if names != MENUS:
        sys.exit(f"FAIL: the menu bar's menus are {names}, expected {MENUS}")
    print(f"-- menu bar with {names}")
    target = None
    for menu in menus:
        entries = entries_of(menu)
        if not entries:
            sys.exit(f"FAIL: menu {menu.name} has no entries")
        for entry in entries:
            if not entry.name:
                sys.exit(f"FAIL: an entry of {menu.name} has no name: "
                         f"{[(e.getRoleName(), e.name) for e in entries]}")
            _, actions = action_names(entry)
            if not actions:
                sys.exit(f"FAIL: {menu.name} > {entry.name} has no action")
            if menu.name == want_menu and entry.name == want_entry:
                target = entry
        print(f"-- {menu.name}: {', '.join(e.name for e in entries)}")
    if target is None:
        sys.exit(f"FAIL: no entry \"{want_entry}\" in {want_menu}")
    action, actions = action_names(target)
    if "Press" not in actions:
        sys.exit(f"FAIL: {want_entry}'s actions are {actions}, without Press")
    action.doAction(actions.index("Press"))
    print(f"-- pressed {want_menu} > {want_entry} through AT-SPI")
    for _ in range(50):
        for node in children(app):
            if node.name == want_window and node.getState().contains(pyatspi.STATE_SHOWING):
                print(f"-- window \"{want_window}\" shows")
                return
        time.sleep(0.2)
    sys.exit(f"FAIL: no window \"{want_window}\" after pressing {want_entry}")


if __name__ == "__main__":
    main()
