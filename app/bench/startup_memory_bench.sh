#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the editor's peak memory at start against a bare Qt program's (bare_window.cpp:
# the same start-up box, then an empty window of the editor's size), in pairs side by side
# on a private Xvfb, in a sample game's folder with its backup: each program's peak
# resident size (VmHWM) once its box was answered and its window has been painted. Prints
# the medians and their ratio.
# Usage: app/bench/startup_memory_bench.sh [RUNS [EDITOR]]   (EDITOR: another build of it)
#        (after cmake --build build --target quartermaster bare_window make_sample_game)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
runs="${1:-9}"
build_dir="$REPO_ROOT/build"
editor="${2:-$build_dir/app/quartermaster}"
bare="$build_dir/app/bench/bare_window"
for bin in "$editor" "$bare" "$build_dir/tools/make_sample_game"; do
    [ -x "$bin" ] || { echo "Build it first: $bin is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
pid=""
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
"$build_dir/tools/make_sample_game" "$work/game" >/dev/null
cp "$work/game/vantor95.exe" "$work/game/default.dat"

# A visible window titled "Quartermaster" of EWMH type $1 (DIALOG or NORMAL), once it shows.
wait_window() {
    local i w
    for i in $(seq 1 400); do
        for w in $(xdotool search --onlyvisible --name '^Quartermaster$' 2>/dev/null); do
            if xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q "= _NET_WM_WINDOW_TYPE_$1"; then
                echo "$w"
                return 0
            fi
        done
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "no $1 window showed" >&2
    exit 1
}

# Sets PEAK to the peak resident MiB of PROGRAM once its start-up box is answered and its
# window painted.
peak_mib() {
    local box i
    (cd "$work/game" && exec "$1") >/dev/null 2>&1 &
    pid=$!
    box="$(wait_window DIALOG)"
    for i in 1 2 3 4 5; do
        xdotool windowfocus --sync "$box" key --clearmodifiers Return 2>/dev/null || true
        sleep 0.2
        xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
    done
    wait_window NORMAL >/dev/null
    sleep 1
    PEAK="$(awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$pid/status")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
    while xdotool search --onlyvisible --name '^Quartermaster$' >/dev/null 2>&1; do sleep 0.05; done
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

bare_runs="" editor_runs=""
for i in $(seq 1 "$runs"); do
    peak_mib "$bare"
    bare_runs+="$PEAK "
    peak_mib "$editor"
    editor_runs+="$PEAK "
done
bare_median="$(tr ' ' '\n' <<<"$bare_runs" | grep . | median)"
editor_median="$(tr ' ' '\n' <<<"$editor_runs" | grep . | median)"
printf 'bare Qt window  median %5.1f MiB over %d runs (%s)\n' "$bare_median" "$runs" "${bare_runs% }"
printf 'quartermaster   median %5.1f MiB over %d runs (%s)\n' "$editor_median" "$runs" "${editor_runs% }"
awk -v e="$editor_median" -v b="$bare_median" 'BEGIN { printf "ratio %.3f\n", e / b }'
