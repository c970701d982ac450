#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the packages from the build, unpacks the .deb into a throwaway root and uses
# what it installed: the CLI's version, the absence of the tests' fault seam, and the
# editor started on a sample game under Xvfb.
# Usage: package_test.sh BUILD_DIR MAKE_SAMPLE_GAME SEAMED_TEST_PROGRAM
set -uo pipefail

BUILD="$1"
MAKE_SAMPLE="$2"
SEAMED="$3"
SHOT_DIR="$BUILD/package-shots"
QM_BIN="" # set once the package is unpacked

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/editor_driver.sh"

step "packages"
cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/packages" >"$WORK/cpack.log" 2>&1 ||
    { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$WORK"/packages/quartermaster_*.deb 2>/dev/null)"
tgz="$(ls "$WORK"/packages/quartermaster-*.tar.gz 2>/dev/null)"
[ -f "$deb" ] || fail "no .deb was made"
[ -f "$tgz" ] || fail "no .tar.gz was made"

# dpkg-shlibdeps named what the programs link, Qt among it.
depends="$(dpkg-deb -f "$deb" Depends)"
step "Depends: $depends"
for lib in libc6 libstdc++6 libqt6widgets6; do
    grep -q "$lib" <<<"$depends" || fail "the .deb does not depend on $lib"
done

listing="$(tar tzf "$tgz")"
for file in bin/quartermaster bin/quartermaster-cli share/doc/quartermaster/README.md; do
    grep -q "/$file\$" <<<"$listing" || fail "the .tar.gz lacks $file"
done

# On this Debian, apt can satisfy what the .deb asks for.
if apt-get install --simulate --no-install-recommends "$deb" >"$WORK/apt.log" 2>&1; then
    step "apt-get would install $(basename "$deb")"
else
    cat "$WORK/apt.log" >&2
    fail "apt-get cannot install $(basename "$deb")"
fi

root="$WORK/root"
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
QM_BIN="$root/usr/bin/quartermaster"
CLI="$root/usr/bin/quartermaster-cli"
[ -x "$QM_BIN" ] && [ -x "$CLI" ] || fail "the programs are not in usr/bin"
[ -f "$root/usr/share/doc/quartermaster/README.md" ] || fail "the README is not installed"

version="$("$CLI" --version)" || fail "quartermaster-cli --version failed"
[[ "$version" =~ ^quartermaster-cli\ [0-9]+(\.[0-9]+)+$ ]] || fail "odd version line: $version"
step "$version"

# The installed programs make their file calls directly; only the test programs carry
# the seam. The symbols are there to look at (debug information is what was stripped).
# (Symbols are read whole: grep -q would end nm early, and pipefail would call that a
# failure.)
symbols="$(nm -C "$SEAMED")" || fail "nm cannot read $SEAMED"
grep -q 'qm::os::injectFault' <<<"$symbols" || fail "nm cannot see the seam in $SEAMED"
for program in "$QM_BIN" "$CLI"; do
    symbols="$(nm -C "$program")" || fail "nm cannot read $program"
    grep -q 'qm::GameFile\|qm::readWholeFile' <<<"$symbols" || fail "$program has no symbols"
    if grep -q 'injectFault\|takeFault\|clearFaults' <<<"$symbols"; then
        fail "$program carries the fault-injection seam"
    fi
done
step "no fault seam in the installed programs"

game="$WORK/game"
"$MAKE_SAMPLE" "$game" || fail "make_sample_game failed"
start_display
start_editor "$game"
wait_window Quartermaster DIALOG
dismiss "$WINDOW"
wait_window Quartermaster NORMAL
screenshot installed-editor
cmp -s "$game/vantor95.exe" "$game/default.dat" || fail "the installed editor made no backup"
press_until_gone "$WINDOW" alt+x
wait_editor_exit
[ "$EDITOR_STATUS" -eq 0 ] || fail "the installed editor exited with $EDITOR_STATUS"
echo "package: all checks passed"
