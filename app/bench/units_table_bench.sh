#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times opening the largest page's units table to its first paint against showing one unit
# on its page, side by side in one run of the editor on a private Xvfb, and prints the
# medians and their ratio, with an empty window of the table's size for the floor.
# Usage: app/bench/units_table_bench.sh [RUNS]    (after the native build)
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
runs="${1:-15}"
build_dir="$REPO_ROOT/build"
bench="$build_dir/app/bench/units_table_bench"
[ -x "$bench" ] || { echo "Build it first: cmake --build build --target units_table_bench" >&2; exit 1; }

work="$(mktemp -d)"
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb
"$build_dir/tools/make_sample_game" "$work/game" >/dev/null
cp "$work/game/vantor95.exe" "$work/game/default.dat"
(cd "$work/game" && QT_QPA_PLATFORM=xcb "$bench" "$runs")
