#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a write of one unit's fields and its undo, recorded in a history of 10,000
# entries, against the same writes with no history, side by side in one run on the sample
# game, and prints the medians and the ratios. A figure for reading, not a test.
# Usage: history/bench/history_bench.sh [RUNS] [DIR]
#   RUNS  timed runs of each (default 40)
#   DIR   where the game goes (default: a new folder under build/); use the disk the
#         players' games are on, not a RAM disk: the history's cost is a flush to disk
set -euo pipefail

runs="${1:-40}"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
cd "$REPO_ROOT"
build_preset native history_bench make_sample_game >/dev/null
BUILD_DIR="$PRESET_BUILD_DIR"
dir="${2:-$(mktemp -d "$BUILD_DIR/bench.XXXXXX")}"
mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT

"$BUILD_DIR/tools/make_sample_game" "$dir" >/dev/null
cp "$dir/vantor95.exe" "$dir/default.dat"
"$BUILD_DIR/history/bench/history_bench" "$dir" "$runs"
