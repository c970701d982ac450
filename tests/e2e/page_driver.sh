# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Works the category pages of a real Quartermaster window: shows a page, picks a unit,
# types into a control, clicks SAVE and checks the bytes it wrote. Shared by the end-to-end
# tests of the Linux and the Windows build; sourced after editor_driver.sh.

# Window-relative position of a point on the category pages, given page coordinates:
# the page's client area starts at (10, 32) inside the window.
PAGE_X=10
PAGE_Y=32

click_at() {
    local w="$1" x="$2" y="$3"
    xdotool mousemove --window "$w" "$x" "$y" click 1 || fail "cannot click at $x,$y"
    sleep 0.2
}

click_page() { click_at "$1" $((PAGE_X + $2)) $((PAGE_Y + $3)); }

# Shows a page by clicking its tab; the x of each tab's middle, in the window, in the
# order of the tabs (Naval Units, Air Units, Vehicles, Infantry, Buildings, About).
TAB_X=(41 101 152 201 252 336)
show_page() {
    click_at "$1" "${TAB_X[$2]}" 20
}

# Types TEXT into the control at page position X,Y, replacing what it shows.
type_into() {
    local w="$1" x="$2" y="$3" text="$4"
    click_page "$w" "$x" "$y"
    press "$w" ctrl+a
    xdotool type --delay 30 "$text" || fail "cannot type $text"
    sleep 0.2
}

# Picks UNIT by typing its name into the page's unit chooser, as a player can.
choose_unit() { type_into "$1" 60 26 "$2"; }

# Clicks the SAVE panel at page position X,Y and dismisses the confirmation.
save_page() {
    local w="$1" x="$2" y="$3"
    click_page "$w" $((x + 28)) $((y + 12))
    wait_window Quartermaster DIALOG
    step "save confirmation $WINDOW"
    dismiss "$WINDOW"
}

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# A window that shows since BEFORE (a list of windows) and is tall enough to be the page's
# menu rather than a tooltip.
new_menu() {
    local w height
    for w in $(comm -13 <(echo "$1") <(visible_windows)); do
        height="$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^HEIGHT=//p')"
        [ "${height:-0}" -gt 100 ] && { echo "$w"; return 0; }
    done
    return 1
}

# Right-clicks the page at page position X,Y and picks the menu's Nth action by keys. The
# keys wait until the menu is on screen: sent before it, they would go to the page's
# focused control instead. A right-click that opens no menu is tried again.
menu_action() {
    local w="$1" x="$2" y="$3" n="$4" keys=() before menu="" i
    before="$(visible_windows)"
    for _ in 1 2 3; do
        xdotool mousemove --window "$w" $((PAGE_X + x)) $((PAGE_Y + y)) click 3 ||
            fail "cannot right-click at $x,$y"
        for i in $(seq 1 20); do
            menu="$(new_menu "$before")" && break 2
            sleep 0.1
        done
        step "no menu after a right-click at $x,$y, clicking again"
    done
    [ -n "$menu" ] || fail "the page's menu did not open at $x,$y"
    for _ in $(seq 1 "$n"); do keys+=(Down); done
    xdotool key --clearmodifiers "${keys[@]}" Return || fail "cannot pick menu action $n"
    for _ in $(seq 1 30); do
        is_viewable "$menu" || break
        sleep 0.1
    done
    sleep 0.3
}

expect_bytes() {
    local file="$1" offset="$2" count="$3" want="$4" what="$5" got
    got="$(read_bytes "$file" "$offset" "$count")"
    [ "$got" = "$want" ] || fail "$what: bytes at $offset are \"$got\", expected \"$want\""
    step "$what: bytes at $offset are $got"
}

# Where the Mammoth Tank's cost lies in the game file: a word, low byte first.
MAMMOTH_TANK_COST=683928

# Vehicles: the Mammoth Tank's cost 300 saved from its page is written as 44 and 1.
save_mammoth_tank_cost() { # WINDOW GAME_FILE
    show_page "$1" 2
    choose_unit "$1" "Mammoth Tank"
    type_into "$1" 16 64 300
    save_page "$1" 280 224
    expect_bytes "$2" "$MAMMOTH_TANK_COST" 2 "44 1" "Mammoth Tank cost"
}
