#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build and the tests need, checks the formatting, builds everything
# and runs every test: natively first, then every test again built with ASan and UBSan
# (run-sanitizer-tests.sh), the fuzz targets (run-fuzz-targets.sh), and last everything
# built for Windows under Wine (run-windows-tests.sh), against a Qt for Windows built in
# the background meanwhile. Every step always runs; a table at the end gives each one's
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

# Qt for Windows (build-qt-windows.sh) takes longer than every other leg together, but
# only the Windows leg needs it. So it is built in the background, at the lowest priority,
# while the other legs run: it takes what they leave of the cores (tests that wait for a
# display, serial tests, fsyncs), and the Windows leg, last, waits for what is left of it.
qt_windows_log="$REPO_ROOT/build-qt-windows/build.log"
qt_windows_pid=
start_qt_windows() {
    mkdir -p "$(dirname "$qt_windows_log")"
    # Job control for this one command puts it in a process group of its own, so that the
    # whole build can be stopped if this script ends early.
    set -m
    nice -n 19 bash -c 'started=$(date +%s)
        status=0
        "$1" >"$2" 2>&1 || status=$?
        echo "Qt build: $(($(date +%s) - started)) s, exit status $status" >>"$2"
        exit "$status"' build-qt-windows "$REPO_ROOT/scripts/build-qt-windows.sh" \
        "$qt_windows_log" &
    qt_windows_pid=$!
    set +m
    qt_windows_started=$SECONDS
    echo "Building Qt for Windows in the background (nice 19), log in $qt_windows_log"
}
stop_qt_windows() {
    if [ -n "$qt_windows_pid" ]; then
        kill -- "-$qt_windows_pid" 2>/dev/null || true
    fi
}
trap stop_qt_windows EXIT

# The Windows leg's first part: waiting for the background build; a failed build fails
# the leg, with its log.
wait_for_qt_windows() {
    [ -n "$qt_windows_pid" ] || return 1
    local status=0
    echo "Waiting for the Qt build in the background (running for $((SECONDS - qt_windows_started)) s)"
    wait "$qt_windows_pid" || status=$?
    qt_windows_pid=
    qt_windows_seconds=$(sed -n 's/^Qt build: \([0-9]*\) s, .*/\1/p' "$qt_windows_log")
    if [ "$status" -ne 0 ]; then
        cat "$qt_windows_log" >&2
        echo "The Qt build for Windows failed (exit status $status); its log is above" >&2
        return "$status"
    fi
    tail -n 3 "$qt_windows_log"
}

# Every package of every leg in one apt-get call, which saves each later leg its own.
run_leg packages ensure_packages "${NATIVE_PACKAGES[@]}" "${XVFB_PACKAGES[@]}" \
    "${TEST_PACKAGES[@]}" "${FAT_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" \
    "${ACCESSIBILITY_PACKAGES[@]}" "${QT_WINDOWS_BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
start_qt_windows
run_leg format "$REPO_ROOT/scripts/check-format.sh"
run_leg native native_leg
run_leg sanitizers "$REPO_ROOT/scripts/run-sanitizer-tests.sh"
run_leg fuzzing "$REPO_ROOT/scripts/run-fuzz-targets.sh"
run_leg qt-wait wait_for_qt_windows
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
if [ -n "${qt_windows_seconds:-}" ]; then
    printf '%-12s %5d:%02d  in the background from %d:%02d, beside the legs above\n' \
        "(qt-build)" "$((qt_windows_seconds / 60))" "$((qt_windows_seconds % 60))" \
        "$((qt_windows_started / 60))" "$((qt_windows_started % 60))"
fi
printf '%-12s %5d:%02d  on %s cores\n' total "$((SECONDS / 60))" "$((SECONDS % 60))" "$(nproc)"
exit "$failed"
