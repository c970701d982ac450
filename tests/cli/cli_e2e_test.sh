#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real quartermaster-cli on a sample game: export, edit a value with sed,
# import, check the bytes with od, diff, reset, then the history, undo and redo.
# Usage: cli_e2e_test.sh QUARTERMASTER_CLI MAKE_SAMPLE_GAME
set -uo pipefail

CLI="$1"
MAKE_SAMPLE="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

# The bytes at an offset of a file, as unsigned decimals separated by blanks.
bytes_at() { # FILE OFFSET COUNT
    od -A n -t u1 -j "$2" -N "$3" "$1" | tr -s ' ' | sed 's/^ //; s/ $//'
}

step "make_sample_game answers --help and refuses an unknown option, making no folder"
(cd "$WORK" && "$MAKE_SAMPLE" --help) | grep -q '^usage: make_sample_game DIR$' ||
    fail "make_sample_game --help"
(cd "$WORK" && "$MAKE_SAMPLE" --colour 2>/dev/null)
[ $? -eq 2 ] || fail "make_sample_game took an unknown option"
[ ! -e "$WORK/--help" ] && [ ! -e "$WORK/--colour" ] || fail "make_sample_game made a folder"

GAME="$WORK/game"
"$MAKE_SAMPLE" "$GAME" || fail "make_sample_game"
cp "$GAME/vantor95.exe" "$WORK/original.exe"

step "export, from another directory with -C"
cd "$WORK" || fail "cd"
"$CLI" -C game export -o stats.ini || fail "export exited $?"
[ -f game/stats.ini ] || fail "-o did not write relative to -C DIR"
grep -q '^\[Vehicles: Mammoth Tank\]$' game/stats.ini || fail "no Mammoth Tank section"

step "edit the Mammoth Tank's Cost and the Orca's Landable with sed"
sed -i '/^\[Vehicles: Mammoth Tank\]$/,/^\[/ s/^Cost = .*/Cost = 300/' game/stats.ini
sed -i '/^\[Air Units: Orca\]$/,/^\[/ s/^Landable = .*/Landable = yes/' game/stats.ini
grep -c '^Cost = 300$' game/stats.ini >/dev/null || fail "sed edit missing"

step "import --dry-run writes nothing"
cmp -s game/vantor95.exe original.exe || fail "game changed before import"
"$CLI" -C game import stats.ini --dry-run >dry.txt 2>dry.err || fail "dry run exited $?"
grep -q '^Cost = 300 ; now ' dry.txt || fail "dry run does not show the Cost change: $(cat dry.txt)"
cmp -s game/vantor95.exe original.exe || fail "dry run changed the game file"
[ ! -e game/default.dat ] || fail "dry run made the backup"

step "import"
"$CLI" -C game import stats.ini 2>import.err || fail "import exited $?: $(cat import.err)"
grep -q '^Changed [0-9]* fields\? in [0-9]* units\?\.$' import.err || fail "import said: $(cat import.err)"
cmp -s game/default.dat original.exe || fail "the backup is not the original game file"
[ "$(bytes_at game/vantor95.exe 683928 2)" = "44 1" ] || fail "Cost bytes: $(bytes_at game/vantor95.exe 683928 2)"
[ "$(bytes_at game/vantor95.exe 2486 1)" = "0" ] || fail "Landable byte: $(bytes_at game/vantor95.exe 2486 1)"
# No other byte changed: only offsets 2486, 683928 and 683929 may differ.
changed="$(cmp -l original.exe game/vantor95.exe | awk '{print $1 - 1}' | tr '\n' ' ')"
for offset in $changed; do
    case "$offset" in
    2486 | 683928 | 683929) ;;
    *) fail "byte $offset changed" ;;
    esac
done
ls game | grep -q '\.tmp-' && fail "a temporary file was left behind"

step "import of a file with errors: exit 1, every error, nothing written"
cp game/vantor95.exe before-bad.exe
printf '[Vehicles: Mammoth Tank]\nCost = 99999\n[Vehicles: Hovertank]\n' >bad.ini
"$CLI" -C game import ../bad.ini 2>bad.err
status=$?
[ "$status" -eq 1 ] || fail "bad import exited $status"
grep -q '^../bad.ini:2: Cost: ' bad.err || fail "no error for line 2: $(cat bad.err)"
grep -q '^../bad.ini:3: ' bad.err || fail "no error for line 3: $(cat bad.err)"
cmp -s game/vantor95.exe before-bad.exe || fail "bad import changed the game file"

step "diff"
"$CLI" -C game diff >diff.ini || fail "diff exited $?"
grep -q '^Cost = 300 ; default ' diff.ini || fail "diff: $(cat diff.ini)"
[ "$(grep -c ' = ' diff.ini)" -le 2 ] || fail "diff lists unchanged fields: $(cat diff.ini)"

step "diff imported into a fresh copy reproduces the edited game"
mkdir fresh && cp original.exe fresh/vantor95.exe
"$CLI" -C fresh import - <diff.ini 2>/dev/null || fail "import of the diff exited $?"
cmp -s fresh/vantor95.exe game/vantor95.exe || fail "the fresh copy differs from the edited game"

step "reset"
"$CLI" -C game reset "Vehicles: Mammoth Tank" "Air Units: Orca" 2>reset.err || fail "reset exited $?"
cmp -s game/vantor95.exe original.exe || fail "reset did not give back the original bytes"
[ "$("$CLI" -C game diff | grep -c ' = ')" -eq 0 ] || fail "diff after reset is not empty"

step "history lists the import and the reset; undo and redo step through them"
cp game/vantor95.exe after-reset.exe
"$CLI" -C game history >history.txt || fail "history exited $?"
[ "$(grep -c '^#[0-9]* ' history.txt)" -eq 2 ] || fail "history: $(cat history.txt)"
grep -q '^#2 .* quartermaster-cli: reset of "Vehicles: Mammoth Tank", "Air Units: Orca" (2 fields)$' history.txt ||
    fail "history: $(cat history.txt)"
"$CLI" -C game undo 2>undo.err || fail "undo exited $?"
"$CLI" -C game undo 2>>undo.err || fail "the second undo exited $?"
cmp -s game/vantor95.exe original.exe || fail "two undos did not give back the original bytes"
"$CLI" -C game redo 2>redo.err || fail "redo exited $?"
"$CLI" -C game redo 2>>redo.err || fail "the second redo exited $?"
cmp -s game/vantor95.exe after-reset.exe || fail "two redos did not give back the reset's bytes"
"$CLI" -C game redo 2>/dev/null
[ $? -eq 1 ] || fail "a redo with nothing to redo does not exit 1"
[ "$("$CLI" -C game history -n 4 | grep -c '^#[0-9]* ')" -eq 4 ] || fail "history -n 4"

step "usage error and file failure"
"$CLI" frobnicate 2>/dev/null
[ $? -eq 2 ] || fail "an unknown command does not exit 2"
"$CLI" -C "$WORK/nowhere" export 2>err.txt
[ $? -eq 3 ] || fail "a missing directory does not exit 3"
grep -q 'File not found\.$' err.txt || fail "message: $(cat err.txt)"

step "a game folder the user may not write in is named, and the game file kept"
# Root may write anywhere: as root, the run is the user nobody's.
as_user=()
[ "$(id -u)" -eq 0 ] && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
RO="$WORK/read-only"
"$MAKE_SAMPLE" "$RO" >/dev/null || fail "make_sample_game"
printf '[Vehicles: APC]\nSpeed = 201\n' >"$RO/mod.ini"
chmod 0711 "$WORK" && chmod 0666 "$RO/vantor95.exe" && chmod 0644 "$RO/mod.ini" && chmod 0555 "$RO"
if ! "${as_user[@]}" test -x "$CLI"; then
    echo "skipped: the user nobody cannot reach $CLI"
else
    cp "$RO/vantor95.exe" before.exe
    "${as_user[@]}" "$CLI" -C "$RO" import mod.ini 2>ro.err
    [ $? -eq 3 ] || fail "an import in a read-only folder does not exit 3"
    [ "$(cat ro.err)" = "quartermaster-cli: $(realpath "$RO"): cannot write in the game's folder: File access denied." ] ||
        fail "message: $(cat ro.err)"
    cmp -s before.exe "$RO/vantor95.exe" || fail "the game file changed"
fi
chmod 0755 "$RO"

echo "PASS"
