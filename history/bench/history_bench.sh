#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times a SAVE of one unit's fields and its undo with no history, with an empty history and
# with one of 10,000 entries, on both paths of the rewrite (a new file renamed over the game
# file; the bytes written in place, as for a game file with a second name), side by side in
# one run on the sample game, beside the floor: one flush of a small append to a file on the
# same disk. Prints the medians and the ratios. A figure for reading, not a test.
# Usage: history/bench/history_bench.sh [RUNS] [DIR]
#   RUNS  timed runs of each (default 40)
#   DIR   the folder on whose disk the game goes, in a new folder of its own that is
#         removed afterwards (default: build/); use the disk the players' games are on,
#         not a RAM disk: the history's cost is a flush to disk
set -euo pipefail

runs="${1:-40}"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
cd "$REPO_ROOT"
build_preset native history_bench make_sample_game >/dev/null
BUILD_DIR="$PRESET_BUILD_DIR"
# A folder of its own, so that the one given, and whatever else it holds, stays as it is.
dir="$(mktemp -d "${2:-$BUILD_DIR}/bench.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
# On a RAM disk a flush costs nothing, and so would the history.
fstype="$(df --output=fstype "$dir" | tail -n 1)"
case "$fstype" in
tmpfs | ramfs)
    echo "$dir is on $fstype, a RAM disk: give a folder on a real disk" >&2
    exit 2
    ;;
esac
echo "game folder: $dir ($fstype on $(df --output=source "$dir" | tail -n 1))"

"$BUILD_DIR/tools/make_sample_game" "$dir" >/dev/null
cp "$dir/vantor95.exe" "$dir/default.dat"
# What the build and the copies left unwritten goes to disk first, not inside the timed
# flushes.
sync
"$BUILD_DIR/history/bench/history_bench" "$dir" "$runs"
