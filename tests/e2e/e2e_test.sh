#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the built editor on its own Xvfb with xdotool, as a player would.
# Usage: e2e_test.sh QUARTERMASTER MAKE_SAMPLE_GAME QUARTERMASTER_CLI SHOT_DIR
set -uo pipefail

QM_BIN="$1"
MAKE_SAMPLE="$2"
QM_CLI="$3"
SHOT_DIR="$4"

# The accessibility check needs a session bus of its own, for the editor and the
# AT-SPI clients alike: the whole test runs inside one. The accessibility bus puts its
# socket in the runtime folder, else in the home folder, where every other session of the
# user puts theirs and removes it on leaving: this test gets a runtime folder of its own.
if [ -z "${QM_E2E_SESSION_BUS:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d)" || exit 1
    export XDG_RUNTIME_DIR
    QM_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/editor_driver.sh"
trap 'cleanup; rm -rf "$XDG_RUNTIME_DIR"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/page_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/document_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/menu_bar_driver.sh"

run_opens_sample_game() {
    step "run 1: sample game"
    local game="$WORK/game"
    "$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
    [ "$(read_bytes "$game/vantor95.exe" 0 2)" = "77 90" ] || fail "sample game has no MZ header"
    [ ! -e "$game/default.dat" ] || fail "default.dat exists before the first start"

    start_editor "$game"
    wait_window Quartermaster DIALOG
    step "success box $WINDOW"
    expect_window_name "$WINDOW" Quartermaster
    dismiss "$WINDOW"

    wait_file "$game/default.dat" || fail "no default.dat was made"
    cmp "$game/vantor95.exe" "$game/default.dat" || fail "default.dat differs from vantor95.exe"

    wait_window Quartermaster NORMAL
    step "main window $WINDOW"
    expect_window_name "$WINDOW" Quartermaster
    screenshot main

    # "&Default All" asks first; Esc answers "&No" and nothing changes.
    local main="$WINDOW"
    press "$main" alt+d
    wait_window Confirm DIALOG
    step "question $WINDOW"
    expect_window_name "$WINDOW" Confirm
    screenshot confirm
    press_until_gone "$WINDOW" Escape
    wait_window Quartermaster DIALOG
    step "not-defaulted note $WINDOW"
    dismiss "$WINDOW"
    WINDOW="$main"

    exit_editor "$WINDOW"
    cmp -s "$game/vantor95.exe" "$game/default.dat" || fail "closing changed the game file"
}

run_edits_every_page() {
    step "run 3: edit one unit on every page"
    local game="$WORK/edit" exe
    "$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
    exe="$game/vantor95.exe"
    local before_next
    before_next="$(read_bytes "$exe" 48027 1)"

    start_editor "$game"
    pass_start_up_box
    local main="$WINDOW"

    # Infantry: "Grenadier" costs two bytes.
    show_page "$main" 3
    choose_unit "$main" Grenadier
    type_into "$main" 16 64 512
    save_page "$main" 240 208
    expect_bytes "$exe" 256225 2 "0 2" "Grenadier cost"
    screenshot infantry

    save_mammoth_tank_cost "$main" "$exe"
    screenshot vehicles

    # Buildings: a wall's cost is one byte, and the byte after it stays.
    show_page "$main" 4
    choose_unit "$main" "Concrete Wall"
    type_into "$main" 16 64 200
    save_page "$main" 120 248
    expect_bytes "$exe" 48026 1 "200" "Concrete Wall cost"
    expect_bytes "$exe" 48027 1 "$before_next" "byte after the wall's cost"
    expect_bytes "$exe" 0 1 "77" "first byte of the game file"
    screenshot buildings

    # Air units: "Orca" cost 1234 as a little-endian word.
    show_page "$main" 1
    choose_unit "$main" Orca
    type_into "$main" 16 64 1234
    save_page "$main" 24 104
    expect_bytes "$exe" 2449 2 "210 4" "Orca cost"
    screenshot air-units

    # Naval units: "GunBoat" cost 999.
    show_page "$main" 0
    choose_unit "$main" GunBoat
    type_into "$main" 16 64 999
    save_page "$main" 296 280
    expect_bytes "$exe" 685416 2 "231 3" "GunBoat cost"
    screenshot naval-units

    show_page "$main" 5
    screenshot about

    exit_editor "$main"
}

run_copies_and_pastes_a_unit() {
    step "run 4: copy a unit as text, paste a changed one back"
    local game="$WORK/paste" exe text
    "$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
    exe="$game/vantor95.exe"

    start_editor "$game"
    pass_start_up_box
    local main="$WINDOW"

    show_page "$main" 2
    choose_unit "$main" "Mammoth Tank"
    menu_action "$main" 360 140 1
    text="$(xclip -o -selection clipboard)" || fail "nothing on the clipboard"
    [ "$(head -n 1 <<<"$text")" = "[Vehicles: Mammoth Tank]" ] ||
        fail "the clipboard holds \"$text\""
    grep -qx "Cost = $(od -An -td2 -j "$MAMMOTH_TANK_COST" -N 2 "$exe" | xargs)" <<<"$text" ||
        fail "the copied cost is not the game's: $text"
    step "copied: $(tr '\n' '|' <<<"$text")"

    sed 's/^Cost = .*/Cost = 1500/' <<<"$text" | xclip -i -selection clipboard
    menu_action "$main" 360 140 2
    save_page "$main" 280 224
    expect_bytes "$exe" "$MAMMOTH_TANK_COST" 2 "220 5" "Mammoth Tank cost after paste and SAVE"

    # The changed cost is marked now; the menu open over it is the README's picture.
    client_top "$main"
    xdotool mousemove --window "$main" $((PAGE_X + 360)) $((CLIENT_Y + PAGE_Y + 140)) click 3
    sleep 0.5
    screenshot page-menu
    # The window (at 188,102) with its menu bar, and the menu beside it, for the README.
    convert "$SHOT_DIR/page-menu.png" -crop 760x460+180+95 +repage "$SHOT_DIR/page-menu-docs.png" ||
        fail "cannot crop the menu's screenshot"
    xdotool key Escape
    sleep 0.3

    exit_editor "$main"
}

run_reads_through_atspi() {
    step "run 5: a screen reader's view through AT-SPI"
    local game="$WORK/atspi" exe default
    "$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
    exe="$game/vantor95.exe"
    default="$(od -An -td2 -j "$MAMMOTH_TANK_COST" -N 2 "$exe" | xargs)"

    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
    start_editor "$game"
    unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
    pass_start_up_box
    local main="$WINDOW"

    show_page "$main" 2
    choose_unit "$main" "Mammoth Tank"
    type_into "$main" 16 64 1500
    save_page "$main" 280 224
    type_into "$main" 16 64 1600
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_check.py" \
        "changed; default: $default" || fail "the AT-SPI check failed"
    wait_window Quartermaster DIALOG
    dismiss "$WINDOW"
    expect_bytes "$exe" "$MAMMOTH_TANK_COST" 2 "64 6" "Mammoth Tank cost saved through AT-SPI"
    # The menu bar's menus and entries are named and pressed as a screen reader does.
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/menu_bar_atspi.py" \
        View "All units of this page" "Vehicles: all units" || fail "the menu bar's AT-SPI check failed"

    press_until_gone "$main" alt+x
    wait_editor_exit
}

run_keeps_the_players_files_safe() {
    step "run 6: stats files never undo an import, replace the backup or freeze the editor"
    local game="$WORK/safety" exe backup_copy
    "$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
    exe="$game/vantor95.exe"
    start_editor "$game"
    pass_start_up_box
    local main="$WINDOW"
    backup_copy="$WORK/safety-default.dat"
    cp "$game/default.dat" "$backup_copy"

    # An import from the Vehicles page of a unit the Infantry page shows, then SAVE on the
    # Infantry page with Ctrl+S: the imported cost stays.
    show_page "$main" 3
    choose_unit "$main" Grenadier
    show_page "$main" 2
    choose_unit "$main" "Mammoth Tank"
    printf '[Infantry: Grenadier]\nCost = 700\n' >"$game/mod.ini"
    menu_action "$main" 360 140 5
    choose_file "Import stats file" "$game/mod.ini"
    wait_window Confirm DIALOG
    screenshot import-confirm
    press_until_gone "$WINDOW" Return
    wait_window Quartermaster DIALOG
    dismiss "$WINDOW"
    expect_bytes "$exe" 256225 2 "188 2" "Grenadier cost after the import"
    show_page "$main" 3
    press "$main" ctrl+s
    wait_window Quartermaster DIALOG
    step "Ctrl+S confirmation $WINDOW"
    dismiss "$WINDOW"
    expect_bytes "$exe" 256225 2 "188 2" "Grenadier cost after SAVE on its page"

    # Export onto the backup, confirmed in the dialog's "replace?" question: refused.
    show_page "$main" 2
    menu_action "$main" 360 140 6
    choose_file "Export stats file" "$game/default.dat"
    sleep 0.5
    for w in $(xdotool search --onlyvisible --name "^Export stats file\$" 2>/dev/null); do
        press "$w" alt+y
    done
    wait_window Quartermaster DIALOG
    screenshot export-refused
    dismiss "$WINDOW"
    cmp -s "$game/default.dat" "$backup_copy" || fail "the export replaced default.dat"
    step "default.dat unchanged"

    # A named pipe offered for import is refused at once: the window still answers.
    mkfifo "$game/pipe.ini" || fail "cannot make a named pipe"
    menu_action "$main" 360 140 5
    choose_file "Import stats file" "$game/pipe.ini"
    wait_window Quartermaster DIALOG
    step "pipe refused $WINDOW"
    dismiss "$WINDOW"
    type_into "$main" 16 64 321
    press "$main" ctrl+s
    wait_window Quartermaster DIALOG
    dismiss "$WINDOW"
    expect_bytes "$exe" "$MAMMOTH_TANK_COST" 2 "65 1" "Mammoth Tank cost saved after the pipe"
    cmp -s "$game/default.dat" "$backup_copy" || fail "default.dat changed"

    exit_editor "$main"
}

run_keeps_what_was_typed() {
    step "run 7: a typed Cost survives two imports and SAVE writes all three; the menu bar"
    local game="$WORK/typed"
    "$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
    start_editor "$game"
    pass_start_up_box
    typed_cost_trial "$MAIN" "$game"
    menu_bar_trial "$MAIN" "$game"
    exit_editor "$MAIN"
}

run_undoes_a_mistaken_default_all() {
    step "run 8: the History window undoes a mistaken Default All and a SAVE"
    local game="$WORK/history"
    "$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
    start_editor "$game"
    pass_start_up_box
    history_trial "$MAIN" "$game"
    exit_editor "$MAIN"
}

rm -f "$SHOT_DIR/failure.png"
start_display
run_opens_sample_game
run_reports_missing_game
run_edits_every_page
run_copies_and_pastes_a_unit
run_reads_through_atspi
run_keeps_the_players_files_safe
run_keeps_what_was_typed
run_undoes_a_mistaken_default_all
echo "e2e: all runs passed"
