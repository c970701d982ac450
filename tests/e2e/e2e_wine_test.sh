#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives the Windows build, quartermaster.exe, under Wine on its own Xvfb with xdotool, as
# a player on Windows would: the first start in a game folder, a screenshot of every page,
# edits saved on two pages and "&Default All" answered Yes, then undone in the History
# window; a typed cost kept through two imports, then the menu bar's trial; and the start
# in a folder without the game. Wine's prefix comes from the environment (WINEPREFIX).
# Usage: e2e_wine_test.sh WINE QUARTERMASTER_EXE MAKE_SAMPLE_GAME_EXE QUARTERMASTER_CLI_EXE
#        SHOT_DIR
set -uo pipefail

WINE="$1"
QM_BIN="$2"
MAKE_SAMPLE="$3"
QM_CLI="$4"
SHOT_DIR="$5"
QM_LAUNCHER=("$WINE")
QM_CLI_LAUNCHER=("$WINE")

source "$(dirname "${BASH_SOURCE[0]}")/editor_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/page_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/document_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/menu_bar_driver.sh"

run_edits_defaults_and_undoes() {
    step "run 1: sample game under Wine"
    local game="$WORK/game" exe
    make_game "$game"
    exe="$game/vantor95.exe"

    start_editor "$game"
    wait_window Quartermaster
    step "success box $WINDOW"
    expect_window_name "$WINDOW" Quartermaster
    screenshot start-up
    dismiss "$WINDOW"
    wait_file "$game/default.dat" || fail "no default.dat was made"
    cmp "$exe" "$game/default.dat" || fail "default.dat differs from vantor95.exe"

    wait_window Quartermaster
    MAIN="$WINDOW"
    step "main window $MAIN"
    screenshot about

    local index name=(naval-units air-units vehicles infantry buildings)
    for index in 0 1 3 4; do
        show_page "$MAIN" "$index"
        screenshot "${name[$index]}"
    done
    # Its screenshot of the Vehicles page is the one after the Mammoth Tank's SAVE.
    history_trial "$MAIN" "$game"

    exit_editor "$MAIN"
}

run_keeps_what_was_typed() {
    step "run 2: a typed Cost survives two imports and SAVE writes all three; the menu bar"
    local game="$WORK/typed"
    make_game "$game"
    start_editor "$game"
    pass_start_up_box
    typed_cost_trial "$MAIN" "$game"
    menu_bar_trial "$MAIN" "$game"
    exit_editor "$MAIN"
}

rm -f "$SHOT_DIR/failure.png"
start_wine_display
run_edits_defaults_and_undoes
run_keeps_what_was_typed
run_reports_missing_game
echo "e2e under Wine: all runs passed"
