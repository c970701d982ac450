#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Times quartermaster-cli's export and import of all units on the sample game, and
# counts the file requests each makes (strace). A benchmark to read, not a test.
# Usage: cli/bench/cli_bench.sh [RUNS]   (default 20)
set -euo pipefail

runs="${1:-20}"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
cd "$REPO_ROOT"
ensure_packages "${NATIVE_PACKAGES[@]}" strace
build_preset native quartermaster-cli make_sample_game >/dev/null
BUILD_DIR="$PRESET_BUILD_DIR"

cli="$BUILD_DIR/cli/quartermaster-cli"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The sample game, and a stats file that changes every field it can: the export of a
# game made of other bytes.
"$BUILD_DIR/tools/make_sample_game" "$work/original" >/dev/null
mkdir "$work/other"
head -c "$(stat -c %s "$work/original/vantor95.exe")" /dev/urandom >"$work/other/vantor95.exe"
"$cli" -C "$work/other" export -o "$work/all-changed.ini"
"$cli" -C "$work/original" export -o "$work/all-same.ini"
mkdir "$work/game"

fresh_game() {
    cp "$work/original/vantor95.exe" "$work/game/vantor95.exe"
    cp "$work/original/vantor95.exe" "$work/game/default.dat"
}

# Milliseconds of wall time of one run of the command, its output thrown away.
wall_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

# The minimum and median of RUNS runs; a setup command runs untimed before each.
measure() { # SETUP COMMAND...
    local setup="$1" times=() i
    shift
    for ((i = 0; i < runs; i++)); do
        $setup
        times+=("$(wall_ms "$@")")
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { printf "%5d ms min %5d ms median", a[1], a[int((NR + 1) / 2)] }'
}

# The file requests of one run, as strace sees them: those on the game file, the
# backup and their temporary files (reads among them), and those on any file, the
# loading of the program's libraries included.
requests() { # SETUP COMMAND...
    local setup="$1"
    shift
    $setup
    strace -f -y -e trace=%file,%desc -o "$work/strace.txt" "$@" >/dev/null 2>&1
    local all game reads
    all=$(grep -cv -e '^[0-9]* *+++' -e '^[0-9]* *---' "$work/strace.txt")
    game=$(grep -c -e 'vantor95\.exe' -e 'default\.dat' "$work/strace.txt")
    reads=$(grep -c -E '(^|[ ])(read|pread64)\([0-9]+<[^>]*(vantor95\.exe|default\.dat)' "$work/strace.txt")
    echo "$game on the game files ($reads reads), $all in all"
}

no_setup() { :; }

printf '%-22s %-30s %s\n' "command ($runs runs)" "wall time" "file requests (strace)"
for name in "--version" "export" "export --csv" "import (no change)" "import (all fields)" "diff"; do
    case "$name" in
    "--version") setup=no_setup cmd=("$cli" --version) ;;
    "export") setup=fresh_game cmd=("$cli" -C "$work/game" export) ;;
    "export --csv") setup=fresh_game cmd=("$cli" -C "$work/game" export --csv) ;;
    "import (no change)") setup=fresh_game cmd=("$cli" -C "$work/game" import "$work/all-same.ini") ;;
    "import (all fields)") setup=fresh_game cmd=("$cli" -C "$work/game" import "$work/all-changed.ini") ;;
    "diff") setup=fresh_game cmd=("$cli" -C "$work/game" diff) ;;
    esac
    time_text="$(measure "$setup" "${cmd[@]}")"
    count_text="$(requests "$setup" "${cmd[@]}" | tr '\n' ' ')"
    printf '%-22s %-30s %s\n' "$name" "$time_text" "$count_text"
done
fields="$(grep -c ' = ' "$work/all-same.ini")"
echo "($fields fields in all; the game file is $(stat -c %s "$work/original/vantor95.exe") bytes)"
