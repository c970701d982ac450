#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real quartermaster-cli killed by the kernel at each of its write calls while it imports
# two units into a game file with a second name (hard link), as strace's fault injection
# kills it: after each kill the history names what the game file holds, and the next undo
# finishes a write stopped part-way and takes it back, never the write before it.
# Usage: kill_e2e_test.sh QUARTERMASTER_CLI MAKE_SAMPLE_GAME
set -uo pipefail

CLI="$1"
MAKE_SAMPLE="$2"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Where ptrace is not allowed (some containers) strace cannot run anything.
if ! strace -f -o /dev/null true 2>/dev/null; then
    echo "strace cannot trace here; skipped"
    exit 77
fi

"$MAKE_SAMPLE" "$WORK/base" >/dev/null || fail "make_sample_game"
cd "$WORK/base" || fail "cd"
printf '[Vehicles: APC]\nSpeed = 201\n' >a.ini
printf '[Vehicles: Light Tank]\nCost = 700\n[Vehicles: Mammoth Tank]\nHit Points = 900\n' >b.ini
cp vantor95.exe "$WORK/before-a.exe"
"$CLI" import a.ini 2>/dev/null || fail "import a.ini"
cp vantor95.exe "$WORK/after-a.exe"
cd "$WORK" || fail "cd"

set_up() { # a fresh copy of the game after a.ini, with a second name
    rm -rf "$WORK/game" && cp -a "$WORK/base" "$WORK/game" && ln "$WORK/game/vantor95.exe" "$WORK/game/other.exe"
}
set_up
(cd game && "$CLI" import b.ini 2>/dev/null) || fail "import b.ini"
cp game/vantor95.exe "$WORK/after-b.exe"

killed=0
finished=false
for when in $(seq 1 60); do
    set_up
    # In a shell of its own, whose word on the kill goes nowhere either. A sanitizer build's
    # leak check traces the program itself at its end, which a traced program cannot be.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        bash -c 'cd game && strace -f -o /dev/null -e inject=write:signal=KILL:when="$1" "$2" import b.ini
                 exit $?' _ "$when" "$CLI" >/dev/null 2>&1
    status=$?
    if [ "$status" -eq 0 ]; then
        finished=true
        break
    fi
    [ "$status" -eq 137 ] || fail "write $when: exit status $status, not killed"
    killed=$((killed + 1))
    listed="$(cd game && "$CLI" history 2>/dev/null)"
    if cmp -s game/vantor95.exe after-a.exe; then
        undone=before-a.exe
    elif cmp -s game/vantor95.exe after-b.exe; then
        undone=after-a.exe
    else
        # Held in part: named so, never "not written", and finished by the next write.
        grep -q '^; cut short: vantor95.exe holds part of it' <<<"$listed" ||
            fail "write $when: the history does not name the write held in part: $listed"
        grep -q 'not written' <<<"$listed" && fail "write $when: a write held in part is called not written"
        undone=after-a.exe
    fi
    (cd game && "$CLI" undo >/dev/null 2>"$WORK/undo.err") || fail "write $when: undo: $(cat "$WORK/undo.err")"
    cmp -s game/vantor95.exe "$undone" ||
        fail "write $when: undo left the game file other than $undone: $(cat "$WORK/undo.err")"
    cmp -s game/vantor95.exe game/other.exe || fail "write $when: the two names differ"
done
[ "$killed" -gt 0 ] || fail "no write call was killed"
$finished || fail "killed at each of $killed write calls, and never done"
echo "import in place killed at each of its $killed write calls: every one settled and undone right"
