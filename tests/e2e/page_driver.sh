# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Works the category pages of a real Quartermaster window: shows a page, picks a unit,
# types into a control, clicks SAVE and checks the bytes it wrote. Shared by the end-to-end
# tests of the Linux and the Windows build; sourced after editor_driver.sh.

# Client-relative position of a point on the category pages, given page coordinates:
# the page's client area starts at (10, 32) inside the window's client area.
PAGE_X=10
PAGE_Y=32

# Sets CLIENT_Y to where the main window W's client area starts: below its menu bar, whose
# height (the font's, larger under Wine) is what the window has beyond the client's 415.
client_top() {
    local height
    height="$(xdotool getwindowgeometry --shell "$1" 2>/dev/null | sed -n 's/^HEIGHT=//p')"
    [ -n "$height" ] || fail "cannot read the height of window $1"
    CLIENT_Y=$((height - 415))
}

click_at() {
    local w="$1" x="$2" y="$3"
    xdotool mousemove --window "$w" "$x" "$y" click 1 || fail "cannot click at $x,$y"
    sleep 0.2
}

click_page() {
    client_top "$1"
    click_at "$1" $((PAGE_X + $2)) $((CLIENT_Y + PAGE_Y + $3))
}

# Shows a page by clicking its tab; the x of each tab's middle, in the window, in the
# order of the tabs (Naval Units, Air Units, Vehicles, Infantry, Buildings, About).
TAB_X=(41 101 152 201 252 336)
show_page() {
    client_top "$1"
    click_at "$1" "${TAB_X[$2]}" $((CLIENT_Y + 20))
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

# Sets WINDOW to the message box or file dialog titled NAME once it shows; Qt gives them
# the EWMH type DIALOG. The Wine driver finds them otherwise.
wait_dialog() { wait_window "$1" DIALOG; }

# Clicks the SAVE panel at page position X,Y and dismisses the confirmation.
save_page() {
    local w="$1" x="$2" y="$3"
    click_page "$w" $((x + 28)) $((y + 12))
    wait_dialog Quartermaster
    step "save confirmation $WINDOW"
    dismiss "$WINDOW"
}

visible_windows() { xdotool search --onlyvisible --name '' 2>/dev/null | sort; }

# A window that shows since BEFORE (a list of windows) and is tall enough to be the page's
# menu rather than a tooltip: taller than MIN_HEIGHT, 100 unless given.
new_menu() { # BEFORE [MIN_HEIGHT]
    local w height
    for w in $(comm -13 <(echo "$1") <(visible_windows)); do
        height="$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^HEIGHT=//p')"
        [ "${height:-0}" -gt "${2:-100}" ] && { echo "$w"; return 0; }
    done
    return 1
}

# Right-clicks the page at page position X,Y and picks the menu's Nth action by keys, or
# with N "last" its last one (Up from none chosen). The keys wait until the menu is on
# screen: sent before it, they would go to the page's focused control instead. A
# right-click that opens no menu is tried again.
menu_action() {
    local w="$1" x="$2" y="$3" n="$4" keys=(Up) before menu="" i
    before="$(visible_windows)"
    client_top "$w"
    for _ in 1 2 3; do
        xdotool mousemove --window "$w" $((PAGE_X + x)) $((CLIENT_Y + PAGE_Y + y)) click 3 ||
            fail "cannot right-click at $x,$y"
        for i in $(seq 1 20); do
            menu="$(new_menu "$before")" && break 2
            sleep 0.1
        done
        step "no menu after a right-click at $x,$y, clicking again"
    done
    [ -n "$menu" ] || fail "the page's menu did not open at $x,$y"
    if [ "$n" != last ]; then
        keys=()
        for _ in $(seq 1 "$n"); do keys+=(Down); done
    fi
    xdotool key --clearmodifiers "${keys[@]}" Return || fail "cannot pick menu action $n"
    for _ in $(seq 1 30); do
        is_viewable "$menu" || break
        sleep 0.1
    done
    sleep 0.3
}

# Gives window W the keyboard as a player's click on it does, at X,Y where nothing takes
# the click: with no window manager, Wine moves its focus to a window only on a click.
bring_forward() {
    xdotool windowraise "$1" || fail "cannot raise window $1"
    click_at "$1" "$2" "$3"
}

# FILE as a file dialog takes it typed in; the Wine driver gives it a drive letter.
dialog_path() { echo "$1"; }

# Picks FILE in the open file dialog titled TITLE by typing its path.
choose_file() {
    local title="$1" file="$2"
    wait_dialog "$title"
    step "file dialog $WINDOW"
    sleep 0.3
    press "$WINDOW" ctrl+a
    xdotool type --delay 20 "$(dialog_path "$file")" || fail "cannot type $file"
    press "$WINDOW" Return
}

# Imports a stats file holding TEXT from the page menu, confirmed, and dismisses its note.
import_text() { # WINDOW GAME_DIR TEXT
    printf '%b' "$3" >"$2/mod.ini"
    menu_action "$1" 360 140 5
    choose_file "Import stats file" "$2/mod.ini"
    wait_dialog Confirm
    press_until_gone "$WINDOW" Return
    wait_dialog Quartermaster
    dismiss "$WINDOW"
}

# What the Vehicles page shows for UNIT, chosen on it: the section the page menu's "Copy
# unit" puts on the clipboard. The clipboard is read until it holds UNIT's section, each
# read bounded, since xclip waits for good on an owner that does not answer; nothing is put
# on the clipboard first, as a forked "xclip -i" would hold this function's output open
# until another program took the clipboard.
page_text() {
    local main="$1" unit="$2" section="[Vehicles: $2]" text="" first="" i
    menu_action "$main" 360 140 1
    for i in $(seq 1 10); do
        text="$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r')"
        first="$(head -n 1 <<<"$text")"
        [ "$first" = "$section" ] && break
        sleep 0.5
    done
    if [ "$first" != "$section" ]; then
        step "the clipboard begins \"$first\", not $section" >&2
        screenshot "page-copy-${unit// /-}" >&2
    fi
    echo "$text"
}

# The value of FIELD in the Vehicles page's copy of UNIT, as page_text reads it.
page_shows() { # WINDOW UNIT FIELD
    sed -n "s/^$3 = //p" <<<"$(page_text "$1" "$2")"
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
