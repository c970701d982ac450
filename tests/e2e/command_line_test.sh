#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built editor with --help, --version and a wrong argument, first with no display
# at all (as over ssh or in a package build), then on its own Xvfb: the help and the
# version need no display and read the same on both; a wrong argument still gets its
# error box where there is a display.
# Usage: command_line_test.sh QUARTERMASTER VERSION SHOT_DIR
set -uo pipefail

QM_BIN="$1"
VERSION="$2"
SHOT_DIR="$3"

source "$(dirname "${BASH_SOURCE[0]}")/editor_driver.sh"

HELP="Usage: $QM_BIN [options] [FOLDER | GAME_FILE]
Edits the unit statistics in vantor95.exe and keeps a backup of it as default.dat.
Without an argument it works in the current folder.

Options:
  -h, --help       Displays help on commandline options.
  --help-all       Displays help including Qt specific options.
  -v, --version    Displays version information.
  --choose-folder  Ask for the game's folder when none is given (as a menu
                   entry starts the editor).

Arguments:
  FOLDER|GAME_FILE The game's folder, or its vantor95.exe, to work in."

# Runs the editor in an empty folder with ARGS; sets OUT, ERR and STATUS.
run() {
    (cd "$WORK" && exec timeout 30 "$QM_BIN" "$@") >"$WORK/out" 2>"$WORK/err"
    STATUS=$?
    OUT="$(cat "$WORK/out")"
    ERR="$(cat "$WORK/err")"
}

# ARGS must print EXPECTED alone and end with status 0; with no display, say nothing else.
expect_text() {
    local where="$1" expected="$2"
    shift 2
    run "$@"
    [ "$STATUS" -eq 0 ] || fail "$where: $* ended with status $STATUS: $ERR"
    [ "$OUT" = "$expected" ] || fail "$where: $* printed:
$OUT
--- expected ---
$expected"
    if [ "$where" = "no display" ] && [ -n "$ERR" ]; then
        fail "$where: $* also said on standard error: $ERR"
    fi
    step "$where: $* printed its text and ended with 0"
}

texts() {
    local where="$1"
    expect_text "$where" "$HELP" --help
    expect_text "$where" "$HELP" -h
    expect_text "$where" "$HELP" GAME --help ELSEWHERE
    expect_text "$where" "Quartermaster $VERSION" --version
    expect_text "$where" "Quartermaster $VERSION" -v
}

(
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    texts "no display"
    # A wrong argument is for the GUI's error box, which needs a display: nothing is
    # printed as if it were help, and the program does not end as if all were well.
    run --open
    [ "$STATUS" -ne 0 ] || fail "no display: --open ended with status 0"
    [ -z "$OUT" ] || fail "no display: --open printed: $OUT"
    step "no display: --open ended with status $STATUS and printed nothing"
) || exit 1

unset WAYLAND_DISPLAY QT_QPA_PLATFORM
start_display
texts "Xvfb"

start_editor "$WORK" --open
wait_window Quartermaster DIALOG
step "error box $WINDOW"
dismiss "$WINDOW"
wait_editor_exit
[ "$EDITOR_STATUS" -eq 2 ] || fail "--open ended with status $EDITOR_STATUS, not 2"
step "Xvfb: --open showed its error box and ended with status 2"
echo "PASS"
