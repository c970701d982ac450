#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Drives a page's units table in the built editor on its own Xvfb, as a player would:
# opens it with Ctrl+T, sorts by Cost, edits two units, saves, and checks the bytes with
# the CLI; then reads it and saves an edit through AT-SPI, as a screen reader does.
# Usage: units_table_e2e_test.sh QUARTERMASTER MAKE_SAMPLE_GAME QUARTERMASTER_CLI SHOT_DIR
set -uo pipefail

QM_BIN="$1"
MAKE_SAMPLE="$2"
QM_CLI="$3"
SHOT_DIR="$4"

if [ -z "${QM_E2E_SESSION_BUS:-}" ]; then
    QM_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/editor_driver.sh"
source "$(dirname "${BASH_SOURCE[0]}")/page_driver.sh"

TITLE="Vehicles: all units"
COST_COLUMN=6

# "UNIT,COST" for each vehicle, in the chooser's order.
vehicle_costs() {
    "$QM_CLI" -C "$1" export --csv -o - | awk -F, '$1 == "Vehicles" && $3 == "Cost" { print $2 "," $4 }'
}

# Moves the table's current cell to ROW (counted from 0) of the Cost column.
to_cost_cell() {
    local w="$1" row="$2" keys=(ctrl+Home) i
    for i in $(seq 1 "$row"); do keys+=(Down); done
    for i in $(seq 1 "$COST_COLUMN"); do keys+=(Right); done
    press "$w" "${keys[@]}"
}

# Types VALUE into the current cell and ends the edit with Enter.
type_cell() {
    local w="$1" value="$2"
    xdotool type --delay 40 "$value" || fail "cannot type $value"
    press "$w" Return
    sleep 0.3
}

# Confirms the Save and dismisses its result.
confirm_save() {
    wait_window Confirm DIALOG
    step "save question $WINDOW"
    screenshot units-table-confirm
    dismiss "$WINDOW"
    wait_window Quartermaster DIALOG
    step "saved note $WINDOW"
    dismiss "$WINDOW"
}

step "units table: sort by Cost, edit two units, save"
game="$WORK/game"
"$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_display
start_editor "$game"
pass_start_up_box
main="$WINDOW"
before="$(vehicle_costs "$game")"
# The two cheapest vehicles, in the chooser's order among equal costs: what the first two
# rows hold once the table is sorted by Cost.
mapfile -t cheapest < <(awk -F, '{ print NR "," $0 }' <<<"$before" | sort -t, -k3,3n -k1,1n |
    head -n 2 | cut -d, -f2)
step "cheapest: ${cheapest[*]}"

show_page "$main" 2
press "$main" ctrl+t
wait_window "$TITLE" NORMAL
table="$WINDOW"
expect_window_name "$table" "$TITLE"
# A second Ctrl+T brings the same window forward.
press "$main" ctrl+t
sleep 0.5
[ "$(xdotool search --onlyvisible --name "^$TITLE\$" | wc -l)" -eq 1 ] ||
    fail "a second Ctrl+T opened a second table"

press "$table" Tab
to_cost_cell "$table" 0
press "$table" ctrl+k
sleep 0.3
to_cost_cell "$table" 0
type_cell "$table" 120
press "$table" Down
type_cell "$table" 230
screenshot units-table
press "$table" alt+s
confirm_save
after="$(vehicle_costs "$game")"
expected="$(sed -e "s/^${cheapest[0]},.*/${cheapest[0]},120/" -e "s/^${cheapest[1]},.*/${cheapest[1]},230/" <<<"$before")"
[ "$after" = "$expected" ] || fail "costs after the save: $(diff <(echo "$before") <(echo "$after"))"
step "the CLI reads ${cheapest[0]} 120 and ${cheapest[1]} 230, the rest unchanged"

step "units table through AT-SPI"
out="$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/units_table_atspi.py" "$TITLE" \
    "${cheapest[0]}" Cost 120)" || fail "the AT-SPI check failed: $out"
echo "$out"
row="$(sed -n 's/^row //p' <<<"$out")"
to_cost_cell "$table" "$row"
type_cell "$table" 150
out="$(/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/units_table_atspi.py" "$TITLE" \
    "${cheapest[0]}" Cost 150 --press-save)" || fail "the AT-SPI save failed: $out"
echo "$out"
confirm_save
grep -qx "${cheapest[0]},150" <<<"$(vehicle_costs "$game")" ||
    fail "the cost saved through AT-SPI is not in the file"
step "${cheapest[0]}'s cost saved through AT-SPI reads 150"

press_until_gone "$table" alt+c
press_until_gone "$main" alt+x
wait_editor_exit
[ "$EDITOR_STATUS" -eq 0 ] || fail "editor exited with status $EDITOR_STATUS"
echo "units table e2e: passed"
