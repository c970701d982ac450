#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build and the tests need, checks the formatting, builds everything
# and runs every test: natively first, then every test again built with ASan and UBSan
# (run-sanitizer-tests.sh), the fuzz targets (run-fuzz-targets.sh), and last everything
# built for Windows under Wine (run-windows-tests.sh), against a Qt for Windows built
# first (build-qt-windows.sh). Every step always runs; a table at the end gives each one's
# time and result, and the exit status is non-zero when any of them failed.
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
run_leg sanitizers "$REPO_ROOT/scripts/run-sanitizer-tests.sh"
run_leg fuzzing "$REPO_ROOT/scripts/run-fuzz-targets.sh"
# Qt for Windows, which only the Windows leg needs, in a leg of its own (reused from its
# cache where it was built before). Built in the background beside the other legs at the
# lowest priority, it got little of two cores and slowed the sanitizer leg by more than
# it saved.
qt_windows_leg() {
    local log="$REPO_ROOT/build-qt-windows/build.log" status=0
    mkdir -p "$(dirname "$log")"
    "$REPO_ROOT/scripts/build-qt-windows.sh" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log" >&2
        echo "The Qt build for Windows failed (exit status $status); its log: $log" >&2
    else
        tail -n 3 "$log"
    fi
    return "$status"
}
run_leg qt-windows qt_windows_leg
if [ "${leg_status[-1]}" -eq 0 ]; then
    run_leg windows "$REPO_ROOT/scripts/run-windows-tests.sh"
else
    # Without Qt there is nothing to build it against; the leg fails with the build.
    echo "The Windows leg is not run: the Qt build for Windows failed" >&2
    leg_names+=(windows)
    leg_seconds+=(0)
    leg_status+=("${leg_status[-1]}")
fi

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
