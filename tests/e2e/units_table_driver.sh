# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Works the Vehicles page's units table in a real Quartermaster window as a player does:
# sorts the tanks by Cost, changes the cheapest ones, saves, and checks that the file and
# the page say the same. Shared by the end-to-end tests of the Linux and the Windows build;
# sourced after page_driver.sh.

TABLE_TITLE="Vehicles: all units"
# Cost is the first column, as on the page.
COST_COLUMN=0
# The page position of the Vehicles page's SAVE panel.
VEHICLES_SAVE=(280 224)
# The costs the trial gives the three cheapest vehicles: lower than any vehicle's, so the
# three keep their rows in the sorted table.
TRIAL_COSTS=(21 22 23)

# "UNIT,COST" for each vehicle, in the chooser's order, as the CLI reads the file.
vehicle_costs() {
    run_cli -C "$1" export --csv -o - |
        awk -F, '$1 == "Vehicles" && $3 == "Cost" { print $2 "," $4 }'
}

# The COUNT cheapest vehicles of GAME, cheapest first; among equal costs in the chooser's
# order, which is how the table sorts them.
cheapest_vehicles() {
    awk -F, '{ print NR "," $0 }' <<<"$(vehicle_costs "$1")" | sort -t, -k3,3n -k1,1n |
        head -n "$2" | cut -d, -f2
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

# Answers the Save's question with its default, Yes, and dismisses the note that follows.
confirm_save() {
    wait_dialog Confirm
    step "save question $WINDOW"
    screenshot units-table-confirm
    dismiss "$WINDOW"
    wait_dialog Quartermaster
    step "saved note $WINDOW"
    dismiss "$WINDOW"
}

# Opens the table from the main window with Ctrl+T; sets TABLE to it. A second Ctrl+T
# brings the same window forward instead of opening another.
open_vehicles_table() {
    local main="$1"
    show_page "$main" 2
    press "$main" ctrl+t
    wait_window "$TABLE_TITLE"
    TABLE="$WINDOW"
    expect_window_name "$TABLE" "$TABLE_TITLE"
    press "$main" ctrl+t
    sleep 0.5
    [ "$(xdotool search --onlyvisible --name "^$TABLE_TITLE\$" | wc -l)" -eq 1 ] ||
        fail "a second Ctrl+T opened a second table"
}

# Brings the table forward and gives it the keyboard; the click lands on the filter's
# label, which takes nothing.
bring_table_forward() { bring_forward "$TABLE" 30 22; }

# Sorts the open table by Cost from the keyboard and types COSTS into its first rows.
edit_cheapest_costs() {
    local table="$1" row=0 cost
    shift
    press "$table" Tab
    to_cost_cell "$table" 0
    press "$table" ctrl+k
    sleep 0.3
    to_cost_cell "$table" 0
    for cost in "$@"; do
        [ "$row" -eq 0 ] || press "$table" Down
        type_cell "$table" "$cost"
        row=$((row + 1))
    done
}

# The player's trial: with the third cheapest tank shown on the Vehicles page, sorts the
# table by Cost, changes the three cheapest, saves; the CLI then reads the new costs and
# the rest as before, the page shows each new cost, and the page's SAVE writes nothing
# different. Sets CHEAPEST to the three units it changed, cheapest first.
run_units_table_trial() {
    local game="$1" main="$2" costs=("${TRIAL_COSTS[@]}") before after expected i shown
    before="$(vehicle_costs "$game")"
    [ -n "$before" ] || fail "the CLI read no vehicle costs"
    mapfile -t CHEAPEST < <(cheapest_vehicles "$game" 3)
    step "the three cheapest vehicles: ${CHEAPEST[*]}"
    [ "$(cut -d, -f2 <<<"$before" | sort -n | head -n 1)" -gt "${costs[2]}" ] ||
        fail "the new costs would not keep the cheapest first"

    show_page "$main" 2
    choose_unit "$main" "${CHEAPEST[2]}"
    open_vehicles_table "$main"
    edit_cheapest_costs "$TABLE" "${costs[@]}"
    screenshot units-table
    press "$TABLE" alt+s
    confirm_save

    after="$(vehicle_costs "$game")"
    expected="$before"
    for i in 0 1 2; do
        expected="$(sed "s/^${CHEAPEST[$i]},.*/${CHEAPEST[$i]},${costs[$i]}/" <<<"$expected")"
    done
    [ "$after" = "$expected" ] ||
        fail "costs after the save: $(diff <(echo "$expected") <(echo "$after"))"
    step "the file holds ${costs[*]} for ${CHEAPEST[*]}, the other vehicles as before"

    # On a small screen the table covers part of the main window; with no window manager
    # to raise it on a click, the test raises it as a player's click would.
    xdotool windowraise "$main" || fail "cannot raise the main window"
    sleep 0.3
    # The page had the third unit loaded before the save: it shows the saved cost now.
    shown="$(page_shows "$main" "${CHEAPEST[2]}" Cost)"
    [ "$shown" = "${costs[2]}" ] ||
        fail "the page still shows ${CHEAPEST[2]}'s cost as \"$shown\", not ${costs[2]}"
    for i in 0 1; do
        choose_unit "$main" "${CHEAPEST[$i]}"
        shown="$(page_shows "$main" "${CHEAPEST[$i]}" Cost)"
        [ "$shown" = "${costs[$i]}" ] ||
            fail "the page shows ${CHEAPEST[$i]}'s cost as \"$shown\", not ${costs[$i]}"
    done
    step "the page shows the saved costs of all three"
    screenshot units-table-page

    # What the page shows is what it would write: its SAVE leaves the file as it is.
    cp "$game/vantor95.exe" "$WORK/after-table-save.exe"
    save_page "$main" "${VEHICLES_SAVE[@]}"
    cmp "$game/vantor95.exe" "$WORK/after-table-save.exe" ||
        fail "the page's SAVE changed the file the table saved"
    step "the page's SAVE of ${CHEAPEST[1]} leaves the file as the table saved it"
    bring_table_forward
}

