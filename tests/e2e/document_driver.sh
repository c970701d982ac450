# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's trials of the game document's writes in a real Quartermaster window: a typed
# value kept over imports, and the History window's undo of a mistaken "&Default All".
# Shared by the end-to-end tests of the Linux and the Windows build; sourced after
# page_driver.sh (and the Wine driver).

# Where the Mammoth Tank's sight and the APC's cost lie in the game file.
MAMMOTH_TANK_SIGHT=683933
APC_COST=685289
# The Grenadier's cost, a word, and where its page's SAVE panel is.
GRENADIER_COST=256225
INFANTRY_SAVE=(240 208)

# A Cost typed on the Vehicles page and not saved stays through an import of another
# unit and one of another field of the same unit; the page shows the imported field beside
# it, and SAVE writes all three.
typed_cost_trial() {
    local main="$1" game="$2" exe="$2/vantor95.exe" text
    show_page "$main" 2
    choose_unit "$main" "Mammoth Tank"
    type_into "$main" 16 64 2500
    import_text "$main" "$game" '[Vehicles: APC]\nCost = 321\n'
    import_text "$main" "$game" '[Vehicles: Mammoth Tank]\nSight = 9\n'
    expect_bytes "$exe" "$MAMMOTH_TANK_COST" 2 "208 7" "Mammoth Tank cost before SAVE"
    expect_bytes "$exe" "$APC_COST" 2 "65 1" "the imported APC cost"
    expect_bytes "$exe" "$MAMMOTH_TANK_SIGHT" 1 "9" "the imported Mammoth Tank sight"
    screenshot typed-after-imports
    text="$(page_text "$main" "Mammoth Tank")"
    grep -qx "Cost = 2500" <<<"$text" && grep -qx "Sight = 9" <<<"$text" ||
        fail "the page does not show the typed cost and the imported sight: $text"
    step "the page shows the typed cost 2500 and the imported sight 9"
    press "$main" ctrl+s
    wait_dialog Quartermaster
    step "SAVE confirmation $WINDOW"
    dismiss "$WINDOW"
    expect_bytes "$exe" "$MAMMOTH_TANK_COST" 2 "196 9" "the typed Mammoth Tank cost"
    expect_bytes "$exe" "$MAMMOTH_TANK_SIGHT" 1 "9" "the imported Mammoth Tank sight"
    expect_bytes "$exe" "$APC_COST" 2 "65 1" "the imported APC cost"
}

# Waits until the game's history holds LINE, a line of its own.
wait_history_line() { # GAME_DIR LINE
    local i
    for i in $(seq 1 $((WAIT_SECONDS * 10))); do
        tr -d '\r' <"$1/quartermaster-history.txt" 2>/dev/null | grep -qxF -- "$2" && return 0
        sleep 0.1
    done
    fail "the history never said \"$2\": $(cat "$1/quartermaster-history.txt" 2>&1)"
}

# The entries of the history that quartermaster-cli history lists on standard input, one a
# line: "#N ACTION", and " (undone by #M)" after an entry undone.
history_entries() {
    awk '
        /^#[0-9]+ / && / quartermaster: / {
            if (entry != "") print entry
            action = $0
            sub(/^.* quartermaster: /, "", action)
            sub(/ \([0-9]+ fields?\)$/, "", action)
            entry = $1 " " action
        }
        /^; undone by #/ { entry = entry " (" substr($0, 3) ")" }
        END { if (entry != "") print entry }'
}

# A unit changed and saved on two pages, then "&Default All" answered Yes by mistake; the
# History window's Undo, twice, takes back the Default All and then the second SAVE,
# leaving the bytes the first SAVE wrote, and the history lists the three writes and both
# undos.
history_trial() {
    local main="$1" game="$2" exe="$2/vantor95.exe" history
    local first="$WORK/after-first-save.exe" second="$WORK/after-second-save.exe"
    save_mammoth_tank_cost "$main" "$exe"
    screenshot vehicles
    cp "$exe" "$first"
    show_page "$main" 3
    choose_unit "$main" Grenadier
    type_into "$main" 16 64 512
    save_page "$main" "${INFANTRY_SAVE[@]}"
    expect_bytes "$exe" "$GRENADIER_COST" 2 "0 2" "Grenadier cost"
    cp "$exe" "$second"

    # "&Default All" asks first; Yes puts the backup back.
    press "$main" alt+d
    wait_dialog Confirm
    step "question $WINDOW"
    expect_window_name "$WINDOW" Confirm
    screenshot confirm
    press_until_gone "$WINDOW" alt+y
    wait_dialog Quartermaster
    step "defaulted note $WINDOW"
    dismiss "$WINDOW"
    cmp "$exe" "$game/default.dat" ||
        fail "the game file differs from default.dat after Default All"
    step "the game file equals default.dat again"

    menu_action "$main" 360 140 last
    wait_window "History of the game file"
    history="$WINDOW"
    step "history window $history"
    screenshot history
    # Its top left corner is the window's margin, which takes the click.
    bring_forward "$history" 4 4
    press "$history" ctrl+z
    wait_same_bytes "$exe" "$second" "after the undo of Default All"
    press "$history" ctrl+z
    wait_same_bytes "$exe" "$first" "after the undo of the second SAVE"
    screenshot history-undone

    local want got listed
    want="$(printf '%s\n' '#1 SAVE of "Vehicles: Mammoth Tank"' \
        '#2 SAVE of "Infantry: Grenadier" (undone by #5)' '#3 Default All (undone by #4)' \
        '#4 undo of #3' '#5 undo of #2')"
    # The undo's write is done once its entry is confirmed, just after the game file's bytes.
    wait_history_line "$game" "#5 written"
    listed="$(run_cli -C "$game" history 2>&1)" ||
        fail "quartermaster-cli history failed: $listed"
    got="$(history_entries <<<"$listed")"
    [ "$got" = "$want" ] || fail "the history lists \"$got\" from: $listed"
    step "the history lists $(tr '\n' '|' <<<"$got")"
    # The client area's top left corner: the window's margin, below the menu bar.
    client_top "$main"
    bring_forward "$main" 4 $((CLIENT_Y + 4))
}
