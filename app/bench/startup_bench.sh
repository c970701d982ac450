#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the editor's start-up as a player feels it: from starting the program in a game
# folder to its start-up box on the screen, for the Linux build and for the Windows build
# under Wine, on a private Xvfb. Wine is timed cold (no wineserver running, as on the first
# start after logging in) and warm (wineserver already up). Prints the median of each.
# Usage: app/bench/startup_bench.sh [RUNS]    (after scripts/run-tests.sh has built both)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
runs="${1:-9}"
build_dir="$REPO_ROOT/build"
linux_bin="$build_dir/app/quartermaster"
windows_bin="$REPO_ROOT/build-windows/app/quartermaster.exe"
for bin in "$linux_bin" "$windows_bin"; do
    [ -x "$bin" ] || [ -f "$bin" ] || { echo "Build it first: $bin is missing" >&2; exit 1; }
done

work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
cleanup() {
    "$WINESERVER" -k 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
"$build_dir/tools/make_sample_game" "$work/game" >/dev/null
cp "$work/game/vantor95.exe" "$work/game/default.dat"
"$WINE64" wineboot -u >/dev/null 2>&1

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Milliseconds from the start of COMMAND... to a visible window titled "Quartermaster".
time_start() {
    local started pid elapsed
    started="$(now_ms)"
    (cd "$work/game" && exec "$@") >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name '^Quartermaster$' >/dev/null 2>&1; do
        kill -0 "$pid" 2>/dev/null || { echo "the editor ended before its window showed" >&2; exit 1; }
        sleep 0.01
    done
    elapsed=$(($(now_ms) - started))
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    while xdotool search --onlyvisible --name '^Quartermaster$' >/dev/null 2>&1; do sleep 0.05; done
    echo "$elapsed"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times
for i in $(seq 1 "$runs"); do
    times[linux]+="$(time_start "$linux_bin") "
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
    times[wine_cold]+="$(time_start "$WINE64" "$windows_bin") "
    times[wine_warm]+="$(time_start "$WINE64" "$windows_bin") "
done
for kind in linux wine_cold wine_warm; do
    printf '%-10s median %5d ms over %d runs (%s)\n' "$kind" \
        "$(tr ' ' '\n' <<<"${times[$kind]}" | grep . | median)" "$runs" "${times[$kind]% }"
done
ls -l "$linux_bin" "$windows_bin" |
    awk '{ printf "%-60s %6.1f MB as built, with debug information\n", $9, $5 / 1048576 }'
