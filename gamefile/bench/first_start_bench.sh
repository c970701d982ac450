#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times what a player waits for at the editor's first start in a game folder: from
# starting it until its backup of a 64 MiB game file is in place as default.dat, against
# `cp` of the same file plus an fsync of the copy. The two run in turn, pair by pair, so
# that drift hits both alike; printed are the median of each and the median of the
# pairs' ratios. A figure for reading, not a test: nothing fails.
# Usage: first_start_bench.sh [EDITOR] [PAIRS] [DIR]
#   EDITOR  the built editor (default: build/app/quartermaster)
#   PAIRS   timed pairs (default 9)
#   DIR     where the game goes (default: a new folder under build/); use the disk the
#           players' games are on, not a RAM disk
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
editor="${1:-$root/build/app/quartermaster}"
pairs="${2:-9}"
dir="${3:-$(mktemp -d "$root/build/bench.XXXXXX")}"
sample="$(dirname "$editor")/../tools/make_sample_game"
size_mib=64

[ -x "$editor" ] || { echo "no editor at $editor: build the quartermaster target" >&2; exit 2; }
# It starts in the game's folder.
editor="$(cd "$(dirname "$editor")" && pwd)/$(basename "$editor")"
[ -x "$sample" ] || { echo "no $sample: build the make_sample_game target" >&2; exit 2; }
mkdir -p "$dir"
editor_pid=""
cleanup() {
    [ -z "$editor_pid" ] || kill "$editor_pid" 2>/dev/null || true
    rm -rf "$dir"
}
trap cleanup EXIT

# The sample game, grown to the size with bytes past every unit's record.
"$sample" "$dir/game" >/dev/null
game="$dir/game/vantor95.exe"
head -c $(((size_mib << 20) - $(stat -c %s "$game"))) /dev/urandom >>"$game"

# A wait of a few milliseconds without starting a process: a read that times out.
exec {pause}<> <(:)
nap() { read -r -t 0.002 -u "$pause" || true; }

now_ns() { date +%s%N; }

# Prints the nanoseconds from the editor's start until default.dat is there; the editor
# then waits on its first dialog, which nobody answers, and is ended.
first_start_once() {
    rm -f "$dir/game/default.dat"
    local start end
    start=$(now_ns)
    (cd "$dir/game" && QT_QPA_PLATFORM=offscreen exec "$editor") >/dev/null 2>&1 &
    editor_pid=$!
    until [ -f "$dir/game/default.dat" ]; do
        kill -0 "$editor_pid" 2>/dev/null || { echo "the editor ended early" >&2; exit 1; }
        nap
    done
    end=$(now_ns)
    kill "$editor_pid"
    wait "$editor_pid" 2>/dev/null || true
    editor_pid=""
    cmp -s "$game" "$dir/game/default.dat" || { echo "the backup is no copy" >&2; exit 1; }
    echo $((end - start))
}

# `sync FILE` is fsync of that file alone.
cp_fsync_once() {
    rm -f "$dir/copy.dat"
    local start end
    start=$(now_ns)
    cp "$game" "$dir/copy.dat"
    sync "$dir/copy.dat"
    end=$(now_ns)
    echo $((end - start))
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

first_start_once >/dev/null # warm-up: page cache, fonts, file system metadata
cp_fsync_once >/dev/null
: >"$dir/editor.ns" >"$dir/cp.ns" >"$dir/ratio"
for _ in $(seq 1 "$pairs"); do
    e=$(first_start_once)
    c=$(cp_fsync_once)
    echo "$e" >>"$dir/editor.ns"
    echo "$c" >>"$dir/cp.ns"
    awk -v e="$e" -v c="$c" 'BEGIN { printf "%.4f\n", e / c }' >>"$dir/ratio"
done

ms() { awk -v ns="$(median <"$dir/$1.ns")" 'BEGIN { printf "%.1f ms", ns / 1e6 }'; }
echo "$size_mib MiB game file, $pairs pairs, in $dir"
echo "editor's first start until the backup is in place  $(ms editor)"
echo "cp plus fsync of the copy                          $(ms cp)"
echo "median ratio of the pairs                          $(median <"$dir/ratio")"
