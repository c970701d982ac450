# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's trial of the menu bar, by keyboard as a newcomer finds it: Alt and a menu's
# letter open the menu, Enter picks its entry; Ctrl+Z undoes the last SAVE; F1 opens the
# manual. Shared by the
# end-to-end tests of the Linux and the Windows build; sourced after page_driver.sh.

# Opens the menu of LETTER in the main window W from the keyboard: Alt alone enters the
# menu bar, the letter opens the menu. Sets MENU to the menu's window.
open_menu() { # WINDOW LETTER
    local w="$1" before i
    before="$(visible_windows)"
    press "$w" alt
    sleep 0.3
    xdotool key --clearmodifiers "$2" || fail "cannot press $2"
    for i in $(seq 1 30); do
        MENU="$(new_menu "$before" 30)" && { step "menu $MENU open"; return 0; }
        sleep 0.1
    done
    fail "Alt and $2 opened no menu"
}

# Waits until COUNT bytes of FILE at OFFSET read WANT.
wait_bytes() { # FILE OFFSET COUNT WANT WHAT
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 10))); do
        [ "$(read_bytes "$1" "$2" "$3")" = "$4" ] && { step "$5: bytes at $2 are $4"; return 0; }
        sleep 0.1
    done
    fail "$5: bytes at $2 are \"$(read_bytes "$1" "$2" "$3")\", expected \"$4\""
}

# From the menu bar, View's first entry opens the table of the page in view; the page's
# SAVE of a Cost is then undone with Ctrl+Z, the focus on the tab bar, and F1 shows the
# manual. The menu's screenshot, cropped to the window, is the README's.
menu_bar_trial() { # MAIN GAME_DIR
    local main="$1" exe="$2/vantor95.exe" before table
    show_page "$main" 2
    choose_unit "$main" "Mammoth Tank"
    open_menu "$main" v
    screenshot menu-bar
    convert "$SHOT_DIR/menu-bar.png" -crop 440x470+180+95 +repage "$SHOT_DIR/menu-bar-docs.png" ||
        fail "cannot crop the menu bar's screenshot"
    xdotool key --clearmodifiers Return || fail "cannot pick the menu's entry"
    wait_window "Vehicles: all units"
    table="$WINDOW"
    step "View's first entry opened the table $table"
    bring_forward "$table" 30 22
    press_until_gone "$table" alt+c

    before="$(read_bytes "$exe" "$MAMMOTH_TANK_COST" 2)"
    type_into "$main" 16 64 300
    save_page "$main" 280 224
    expect_bytes "$exe" "$MAMMOTH_TANK_COST" 2 "44 1" "Mammoth Tank cost saved"
    # Shift+Tab from the unit chooser puts the focus on the tab bar, which types nothing:
    # Ctrl+Z is the window's there.
    click_page "$main" 60 26
    press "$main" shift+Tab
    press "$main" ctrl+z
    wait_bytes "$exe" "$MAMMOTH_TANK_COST" 2 "$before" "after Ctrl+Z"

    # F1 opens the manual beside the window; Esc closes it.
    press "$main" F1
    wait_window "Quartermaster manual"
    step "F1 opened the manual $WINDOW"
    screenshot manual
    bring_forward "$WINDOW" 4 4
    press_until_gone "$WINDOW" Escape
}
