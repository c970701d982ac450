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

# The side marks' colours in the chart (app/units_table/side_marks.cpp): GDI, NOD, both,
# neither and any other side.
SIDE_COLOURS=('#E69F00' '#0072B2' '#009E73' '#CC79A7' '#595959')

# The centres of the points the chart in window W draws, "X,Y" in the window a line, from a
# screenshot: each patch of a side's colour is a mark, and the legend's row above the plot
# is left out.
chart_points() {
    local w="$1" shot="$WORK/chart.png" colour opaque=()
    import -window "$w" "$shot" 2>/dev/null || return 1
    for colour in "${SIDE_COLOURS[@]}"; do opaque+=(-opaque "$colour"); done
    # White is the chart's background: black first, then the marks white and the rest black.
    convert "$shot" -alpha off -fill black -opaque white -fill white "${opaque[@]}" \
        -fill black +opaque white -define connected-components:verbose=true \
        -define connected-components:area-threshold=10 -connected-components 8 null: |
        awk '$5 ~ /255/ {
                 split($3, at, ",")
                 x[++n] = at[1]
                 y[n] = at[2]
                 if (n == 1 || at[2] < legend) legend = at[2]
             }
             END {
                 for (i = 1; i <= n; i++)
                     if (y[i] > legend + 12) printf "%d,%d\n", x[i] + 0.5, y[i] + 0.5
             }'
}

# The table's copy of its selected cells (Ctrl+C): a header line, then a line a row. Read
# until it is the table's, each read bounded, as page_text reads the page's copy.
table_copy() {
    local text="" i
    press "$TABLE" ctrl+c
    for i in $(seq 1 10); do
        text="$(timeout 5 xclip -o -selection clipboard 2>/dev/null | tr -d '\r')"
        [[ "$text" == Unit$'\t'* ]] && break
        sleep 0.5
    done
    echo "$text"
}

# The player's trial of the chart: on the table's Chart tab, Cost against Hit Points as it
# opens, a click on the point furthest right, the most expensive vehicle as the CLI reads
# the file, selects that vehicle's row alone in the table. Leaves the table on its Table
# tab and the main window in front.
run_chart_trial() {
    local game="$1" main="$2" costs top second unit points="" point text i
    costs="$(vehicle_costs "$game" | sort -t, -k2,2n)"
    top="$(tail -n 1 <<<"$costs")"
    second="$(tail -n 2 <<<"$costs" | head -n 1)"
    [ "${top##*,}" -gt "${second##*,}" ] ||
        fail "the two most expensive vehicles cost the same: $second and $top"
    unit="${top%,*}"
    step "the most expensive vehicle: $unit at ${top##*,}"

    open_vehicles_table "$main"
    bring_table_forward
    press "$TABLE" alt+h
    for i in $(seq 1 $((WAIT_SECONDS * 2))); do
        points="$(chart_points "$TABLE")"
        [ -n "$points" ] && break
        sleep 0.5
    done
    [ -n "$points" ] || fail "the chart shows no points"
    step "the chart shows $(wc -l <<<"$points") points for $(wc -l <<<"$costs") vehicles"
    point="$(sort -t, -k1,1n <<<"$points" | tail -n 1)"
    click_at "$TABLE" "${point%,*}" "${point#*,}"
    step "clicked the point furthest right, at $point"
    screenshot units-chart
    import -window "$TABLE" "$SHOT_DIR/units-chart-window.png" ||
        fail "cannot take the chart's picture"

    press "$TABLE" alt+t
    text="$(table_copy)"
    [ "$(sed -n '2,$p' <<<"$text" | cut -f1)" = "$unit" ] ||
        fail "the table's selection after the click copies as: $text"
    step "the table has $unit's row selected, alone"
    xdotool windowraise "$main" || fail "cannot raise the main window"
}
