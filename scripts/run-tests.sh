#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build and the tests need, checks the formatting, builds everything
# and runs every test: natively first, then the core built for Windows under Wine
# (run-windows-tests.sh), every test again built with ASan and UBSan
# (run-sanitizer-tests.sh), and the fuzz targets (run-fuzz-targets.sh). Every step always
# runs; a table at the end gives each one's time and result, and the exit status is
# non-zero when any of them failed.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

# Each leg's name, time and status, for the table at the end.
leg_names=()
leg_seconds=()
leg_status=()
run_leg() { # NAME COMMAND...
    local name="$1" started=$SECONDS status=0
    shift
    "$@" || status=$?
    leg_names+=("$name")
    leg_seconds+=("$((SECONDS - started))")
    leg_status+=("$status")
    return 0
}

native_leg() {
    build_preset native || return
    local status=0
    ctest --preset native -j "$QM_JOBS" || status=$?
    print_skipped "$PRESET_BUILD_DIR"
    return "$status"
}

# Every package of every leg in one apt-get call, which saves each later leg its own.
run_leg packages ensure_packages "${NATIVE_PACKAGES[@]}" "${XVFB_PACKAGES[@]}" \
    "${TEST_PACKAGES[@]}" "${FAT_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${ACCESSIBILITY_PACKAGES[@]}" "${QT_WINDOWS_BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
run_leg format "$REPO_ROOT/scripts/check-format.sh"
run_leg native native_leg
run_leg windows "$REPO_ROOT/scripts/run-windows-tests.sh"
run_leg sanitizers "$REPO_ROOT/scripts/run-sanitizer-tests.sh"
run_leg fuzzing "$REPO_ROOT/scripts/run-fuzz-targets.sh"

failed=0
echo
printf '%-12s %8s  %s\n' leg time result
for i in "${!leg_names[@]}"; do
    result=passed
    if [ "${leg_status[$i]}" -ne 0 ]; then
        result="FAILED (exit status ${leg_status[$i]})"
        failed=1
    fi
    printf '%-12s %5d:%02d  %s\n' "${leg_names[$i]}" "$((leg_seconds[i] / 60))" \
        "$((leg_seconds[i] % 60))" "$result"
done
printf '%-12s %5d:%02d  on %s cores\n' total "$((SECONDS / 60))" "$((SECONDS % 60))" "$(nproc)"
exit "$failed"
