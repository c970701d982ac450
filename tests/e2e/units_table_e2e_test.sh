#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives a page's units table in the built editor on its own Xvfb, as a player would:
# opens it with Ctrl+T, clicks the most expensive vehicle in its chart, sorts by Cost,
# changes three units, saves, and checks the bytes with the CLI and the page against them;
# then reads it (Cost its first column, as on the page) and saves an edit through AT-SPI,
# as a screen reader does, and undoes that save in the History window, which marks it.
# Usage: units_table_e2e_test.sh QUARTERMASTER MAKE_SAMPLE_GAME QUARTERMASTER_CLI SHOT_DIR
set -uo pipefail

QM_BIN="$1"
MAKE_SAMPLE="$2"
QM_CLI="$3"
SHOT_DIR="$4"
QM_CLI_LAUNCHER=()

if [ -z "${QM_E2E_SESSION_BUS:-}" ]; then
    QM_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/editor_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/page_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/units_table_driver.sh"

# Runs an AT-SPI check (a script here and its arguments). A Python that cannot reach the
# accessibility bus at all is ended by the bus library's own abort (a signal, exit status
# 128 and above) before it reads or presses anything; on a loaded machine that is tried
# again. A check that fails says why and exits 1.
atspi() {
    local script="$1" try rc
    shift
    for try in 1 2 3; do
        ATSPI_OUT="$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/$script" "$@")"
        rc=$?
        [ "$rc" -lt 128 ] && return "$rc"
        step "$script could not reach the accessibility bus (exit $rc), try $try"
        sleep 1
    done
    return "$rc"
}

game="$WORK/game"
"$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_display
start_editor "$game"
pass_start_up_box
main="$MAIN"
step "units table: a click in the chart selects the most expensive vehicle"
run_chart_trial "$game" "$main"
step "units table: sort by Cost, change three units, save"
run_units_table_trial "$game" "$main"
[ "$(window_type "$TABLE")" = NORMAL ] || fail "the table is not a window of its own"

step "units table through AT-SPI"
unit="${CHEAPEST[0]}"
atspi units_table_atspi.py "$TABLE_TITLE" "$unit" Cost "${TRIAL_COSTS[0]}" --first-column Cost ||
    fail "the AT-SPI check failed: $ATSPI_OUT"
out="$ATSPI_OUT"
echo "$out"
row="$(sed -n 's/^row //p' <<<"$out")"
to_cost_cell "$TABLE" "$row"
type_cell "$TABLE" 150
atspi units_table_atspi.py "$TABLE_TITLE" "$unit" Cost 150 --press-save ||
    fail "the AT-SPI save failed: $ATSPI_OUT"
echo "$ATSPI_OUT"
confirm_save
grep -qx "$unit,150" <<<"$(vehicle_costs "$game")" ||
    fail "the cost saved through AT-SPI is not in the file"
step "$unit's cost saved through AT-SPI reads 150"

press_until_gone "$TABLE" alt+c
step "the History window's Undo through AT-SPI"
bring_forward "$main" 4 4
menu_action "$main" 360 140 last
wait_window "History of the game file"
history="$WINDOW"
atspi history_atspi.py || fail "the AT-SPI undo failed: $ATSPI_OUT"
echo "$ATSPI_OUT"
screenshot history-undone-atspi
grep -qx "$unit,${TRIAL_COSTS[0]}" <<<"$(vehicle_costs "$game")" ||
    fail "the undo through AT-SPI did not bring back $unit's cost of ${TRIAL_COSTS[0]}"
step "$unit's cost is ${TRIAL_COSTS[0]} again"
press_until_gone "$history" alt+c
exit_editor "$main"
echo "units table e2e: passed"
