# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What driving the Windows build under Wine needs beyond the shared drivers: each test's
# Wine starts afresh on the test's own display, Wine's boxes are found by their title
# alone, and the sample game is made by the Windows build's own make_sample_game.exe.
# Sourced after page_driver.sh; the caller sets WINE and MAKE_SAMPLE.

# Starts this test's Xvfb once the prefix's Wine from earlier tests has ended. Wine's
# desktop process, which also holds Wine's side of the X clipboard, starts with the first
# Wine program and stays on that program's display for as long as the wineserver lives:
# left from an earlier test, it would keep the clipboard on a display this test cannot see.
start_wine_display() {
    "$(dirname "$WINE")/wineserver" -w || fail "cannot wait for an earlier wineserver to end"
    start_display
}

# Wine gives its windows no EWMH type, so a box is told from the main window by its id.
wait_box() {
    local name="$1" except="$2" i w
    WINDOW=""
    for i in $(seq 1 $((WAIT_SECONDS * 5))); do
        for w in $(xdotool search --onlyvisible --name "^${name}\$" 2>/dev/null); do
            if [ "$w" != "$except" ]; then
                WINDOW="$w"
                return 0
            fi
        done
        sleep 0.2
    done
    fail "no window \"$name\" besides $except within ${WAIT_SECONDS}s"
}

# A box or file dialog titled NAME, told from the main window (MAIN, once it shows).
wait_dialog() { wait_box "$1" "${MAIN:-}"; }

# The start-up box and then the main window, both titled Quartermaster.
pass_start_up_box() {
    wait_window Quartermaster
    step "start-up box $WINDOW"
    dismiss "$WINDOW"
    wait_window Quartermaster
    MAIN="$WINDOW"
}

# Wine's file dialog takes a Windows path: drive Z: is the root of the Unix files.
dialog_path() { echo "Z:${1//\//\\}"; }

make_game() {
    "$WINE" "$MAKE_SAMPLE" "$1" >"$WORK/make_sample_game.log" 2>&1 ||
        { cat "$WORK/make_sample_game.log" >&2; fail "make_sample_game.exe failed"; }
    [ "$(read_bytes "$1/vantor95.exe" 0 2)" = "77 90" ] || fail "sample game has no MZ header"
}
