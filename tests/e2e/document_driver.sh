# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's trials of the game document's writes in a real Quartermaster window: a typed
# value kept over imports.
# Shared by the end-to-end tests of the Linux and the Windows build; sourced after
# page_driver.sh (and the Wine driver).

# Where the Mammoth Tank's sight and the APC's cost lie in the game file.
MAMMOTH_TANK_SIGHT=683933
APC_COST=685289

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

