#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the packages from the build, checks the .deb with lintian, unpacks it into a
# throwaway root and uses what it installed: the notices and the contact address, the
# player's manual, the menu entry, its icon and AppStream description, the manual pages,
# the CLI's version, the absence of the tests' fault seam, and the editor started on a sample game under Xvfb in each way a desktop
# starts it (from the game's folder, with the folder or the game file as its argument, and
# from the menu entry, which asks for the folder).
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
version_of_deb="$(dpkg-deb -f "$deb" Version)"
[ -f "$tgz" ] || fail "no .tar.gz was made"

# dpkg-shlibdeps named what the programs link, Qt among it.
depends="$(dpkg-deb -f "$deb" Depends)"
step "Depends: $depends"
for lib in libc6 libstdc++6 libqt6widgets6; do
    grep -q "$lib" <<<"$depends" || fail "the .deb does not depend on $lib"
done

# No error, and every warning left has an override with its reason in the package.
if lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1; then
    step "lintian: $(grep -c . "$WORK/lintian.log") notes, no error or warning"
else
    cat "$WORK/lintian.log" >&2
    fail "lintian found errors or warnings in $(basename "$deb")"
fi

DESKTOP_ID=org.example.Quartermaster
ICON_SIZES="16 24 32 48 64 128 256"
INSTALLED=(bin/quartermaster bin/quartermaster-cli share/doc/quartermaster/README.md
    share/doc/quartermaster/manual.html share/doc/quartermaster/copyright share/doc/quartermaster/changelog.gz
    share/man/man1/quartermaster.1.gz share/man/man1/quartermaster-cli.1.gz
    "share/applications/$DESKTOP_ID.desktop" "share/metainfo/$DESKTOP_ID.metainfo.xml"
    share/icons/hicolor/scalable/apps/quartermaster.svg)
for size in $ICON_SIZES; do
    INSTALLED+=("share/icons/hicolor/${size}x$size/apps/quartermaster.png")
done

listing="$(tar tzf "$tgz")"
for file in "${INSTALLED[@]}"; do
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
for file in "${INSTALLED[@]}"; do
    [ -f "$root/usr/$file" ] || fail "the .deb does not install /usr/$file"
done
share="$root/usr/share"

# Debian's machine-readable copyright names the licence of every file.
head -n1 "$share/doc/quartermaster/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
grep -qx 'License: GPL-3.0-or-later' "$share/doc/quartermaster/copyright" ||
    fail "the copyright file does not name GPL-3.0-or-later"
# The contact address this build was configured with, in the package and its copyright.
contact="$(sed -n 's/^QM_CONTACT_ADDRESS:STRING=//p' "$BUILD/CMakeCache.txt")"
[ -n "$contact" ] || fail "no QM_CONTACT_ADDRESS in $BUILD/CMakeCache.txt"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "Quartermaster developers <$contact>" ] ||
    fail "the .deb's Maintainer is \"$(dpkg-deb -f "$deb" Maintainer)\", not <$contact>"
grep -qx "Upstream-Contact: Quartermaster developers <$contact>" "$share/doc/quartermaster/copyright" ||
    fail "the copyright file does not name the contact <$contact>"
zcat "$share/doc/quartermaster/changelog.gz" | head -n1 | grep -q "^quartermaster ($version_of_deb)" ||
    fail "changelog.gz does not start with version $version_of_deb"

# The player's manual, rendered from docs/manual.md: its title is the manual's first heading.
source_dir="$(sed -n 's/^Quartermaster_SOURCE_DIR:STATIC=//p' "$BUILD/CMakeCache.txt")"
title="$(sed -n 's/^# //p' "$source_dir/docs/manual.md" | head -n1)"
[ -n "$title" ] || fail "docs/manual.md has no title in $source_dir"
grep -q "<title>$title</title>" "$share/doc/quartermaster/manual.html" ||
    fail "manual.html is not titled \"$title\", the first heading of docs/manual.md"
step "manual.html: $title"

# Strictly: a hint (two main categories, say) fails as an error does.
desktop-file-validate "$share/applications/$DESKTOP_ID.desktop" >"$WORK/desktop.log" 2>&1 &&
    [ ! -s "$WORK/desktop.log" ] ||
    { cat "$WORK/desktop.log" >&2; fail "desktop-file-validate finds fault with the menu entry"; }
grep -qx 'Exec=quartermaster --choose-folder %f' "$share/applications/$DESKTOP_ID.desktop" ||
    fail "the menu entry does not start the editor with --choose-folder"
appstreamcli validate --no-net --strict "$share/metainfo/$DESKTOP_ID.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log" >&2; fail "appstreamcli finds fault with the metainfo"; }
# A software centre shows its links as they are: none may point at a placeholder domain.
if grep -Eo 'https?://([a-z0-9-]+\.)*example\.(org|com|net)[^<"]*' "$share/metainfo/$DESKTOP_ID.metainfo.xml"; then
    fail "the metainfo links to a placeholder address"
fi
grep -q "<release version=\"$version_of_deb\"" "$share/metainfo/$DESKTOP_ID.metainfo.xml" ||
    fail "the metainfo's releases do not list version $version_of_deb"
step "menu entry and AppStream metainfo valid"
for size in $ICON_SIZES; do
    got="$(identify -format '%wx%h' "$share/icons/hicolor/${size}x$size/apps/quartermaster.png")"
    [ "$got" = "${size}x$size" ] || fail "the ${size}x$size icon is $got"
done
step "icons: $ICON_SIZES and scalable"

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
# The folder chosen last is kept here, not in the home of whoever runs the tests.
export XDG_CONFIG_HOME="$WORK/config"
start_display

# Opens the game as the editor started last should: its message, then the window; closes it.
expect_game_opened() { # SCREENSHOT
    wait_window Quartermaster DIALOG
    dismiss "$WINDOW"
    wait_window Quartermaster NORMAL
    # The window carries the program's own icon, which the desktop shows for it.
    # (Set as the window is mapped, so it may come a moment after the window shows.)
    local i
    for i in $(seq 1 25); do
        xprop -id "$WINDOW" _NET_WM_ICON 2>/dev/null | grep -q 'Icon (32 x 32)' && break
        [ "$i" -lt 25 ] || fail "the editor's window has no 32x32 icon: $(xprop -id "$WINDOW" _NET_WM_ICON | head -c 200)"
        sleep 0.2
    done
    screenshot "$1"
    press_until_gone "$WINDOW" alt+x
    wait_editor_exit
    [ "$EDITOR_STATUS" -eq 0 ] || fail "the installed editor exited with $EDITOR_STATUS"
}

start_editor "$game"
expect_game_opened installed-editor
cmp -s "$game/vantor95.exe" "$game/default.dat" || fail "the installed editor made no backup"

# Started elsewhere, as a file manager's "Open With" starts it.
rm "$game/default.dat"
start_editor "$WORK" "$game"
expect_game_opened argument-folder
cmp -s "$game/vantor95.exe" "$game/default.dat" || fail "no backup beside the game given as folder"
start_editor "$WORK" "$game/vantor95.exe"
expect_game_opened argument-game-file

# A wrong argument: an error box naming it, and the end.
start_editor "$WORK" "$game/default.dat"
wait_window Quartermaster DIALOG
screenshot argument-wrong-file
dismiss "$WINDOW"
wait_editor_exit
[ "$EDITOR_STATUS" -eq 2 ] || fail "a wrong argument ended the editor with $EDITOR_STATUS"
[ -f "$WORK/default.dat" ] && fail "the editor made a backup outside the game's folder"

# The menu entry's command: the folder dialog, then that game.
start_editor "$HOME" --choose-folder
wait_window "Choose the game's folder"
dialog="$WINDOW"
screenshot choose-folder
xdotool windowfocus --sync "$dialog" key --clearmodifiers ctrl+a || fail "cannot focus the folder dialog"
xdotool type --delay 20 "$game" || fail "cannot type the folder"
press "$dialog" Return
expect_game_opened chosen-folder
grep -q "$game" "$XDG_CONFIG_HOME/Quartermaster/Quartermaster.conf" ||
    fail "the chosen folder was not kept for the next start"
echo "package: all checks passed"
