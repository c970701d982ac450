#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's trials of the units table on the Windows build, quartermaster.exe, under
# Wine on its own Xvfb: a click on the chart's most expensive vehicle selects its row; then
# sorts the tanks by Cost, changes three in the table, saves, and checks the bytes with
# quartermaster-cli.exe and the page against them. Wine's prefix comes from the
# environment (WINEPREFIX).
# Usage: units_table_wine_test.sh WINE QUARTERMASTER_EXE MAKE_SAMPLE_GAME_EXE
#        QUARTERMASTER_CLI_EXE SHOT_DIR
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
source "$(dirname "${BASH_SOURCE[0]}")/units_table_driver.sh"

start_wine_display
game="$WORK/game"
make_game "$game"
start_editor "$game"
pass_start_up_box
step "units table under Wine: a click in the chart selects the most expensive vehicle"
run_chart_trial "$game" "$MAIN"
step "units table under Wine: sort by Cost, change three units, save"
run_units_table_trial "$game" "$MAIN"

press_until_gone "$TABLE" alt+c
exit_editor "$MAIN"
echo "units table under Wine: passed"
