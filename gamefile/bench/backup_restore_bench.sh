#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times the first-run backup and the restore of a 64 MiB game file against `cp` plus
# `sync FILE` of the same file (into a new file for the backup, over an existing one
# for the restore), alternating them so that drift hits all alike, and prints the
# medians and the ratios. A figure for reading, not a test: nothing fails.
# Usage: backup_restore_bench.sh [BACKUP_BENCH] [RUNS] [DIR]
#   BACKUP_BENCH  the built driver (default: build/gamefile/bench/backup_bench)
#   RUNS          timed runs of each (default 7)
#   DIR           where the files go (default: a new folder under build/); use the disk
#                 the players' games are on, not a RAM disk
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bench="${1:-$root/build/gamefile/bench/backup_bench}"
runs="${2:-7}"
dir="${3:-$(mktemp -d "$root/build/bench.XXXXXX")}"
size_mib=64

[ -x "$bench" ] || { echo "no driver at $bench: build the backup_bench target" >&2; exit 2; }
mkdir -p "$dir"
trap 'rm -rf "$dir"' EXIT
head -c $((size_mib << 20)) /dev/urandom >"$dir/game.src"

now_ns() { date +%s%N; }

# Prints the nanoseconds COMMAND... took.
timed() {
    local start end
    start=$(now_ns)
    "$@"
    end=$(now_ns)
    echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

cp_sync() { cp "$1" "$2" && sync "$2"; }

backup_once() {
    rm -f "$dir/default.dat"
    timed "$bench" backup "$dir/game.src" "$dir/default.dat"
}
cp_new_once() {
    rm -f "$dir/copy.dat"
    timed cp_sync "$dir/game.src" "$dir/copy.dat"
}
cp_over_once() {
    timed cp_sync "$dir/game.src" "$dir/copy.dat"
}
restore_once() {
    timed "$bench" restore "$dir/vantor95.exe" "$dir/default.dat"
}

cp "$dir/game.src" "$dir/vantor95.exe"
: >"$dir/backup.ns" >"$dir/restore.ns" >"$dir/cp-new.ns" >"$dir/cp-over.ns"
backup_once >/dev/null # warm-up: page cache and file system metadata
cp_new_once >/dev/null
for _ in $(seq 1 "$runs"); do
    backup_once >>"$dir/backup.ns"
    cp_new_once >>"$dir/cp-new.ns"
    restore_once >>"$dir/restore.ns"
    cp_over_once >>"$dir/cp-over.ns"
    cmp -s "$dir/vantor95.exe" "$dir/default.dat" || { echo "restore did not copy exactly" >&2; exit 1; }
done

ms() { awk -v ns="$(median <"$dir/$1.ns")" 'BEGIN { printf "%7.1f ms", ns / 1e6 }'; }
ratio() {
    awk -v a="$(median <"$dir/$1.ns")" -v b="$(median <"$dir/$2.ns")" 'BEGIN { printf "%.2f", a / b }'
}
echo "$size_mib MiB file, median of $runs runs, in $dir"
echo "backup   $(ms backup)   cp + sync to a new file   $(ms cp-new)   ratio $(ratio backup cp-new)"
echo "restore  $(ms restore)   cp + sync over the file   $(ms cp-over)   ratio $(ratio restore cp-over)"
