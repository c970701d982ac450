#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Quartermaster and starts it in GAME_DIR (the game's directory), or in a
# generated sample game directory when none is given.
set -euo pipefail

game_dir="${1:-}"
if [ -n "$game_dir" ]; then
    # Resolved before leaving the caller's directory, so a relative path works.
    if [ ! -d "$game_dir" ]; then
        echo "No such directory: $game_dir" >&2
        exit 1
    fi
    game_dir="$(cd "$game_dir" && pwd)"
fi

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

packages=("${NATIVE_PACKAGES[@]}")
if [ -z "${DISPLAY:-}" ]; then
    packages+=("${XVFB_PACKAGES[@]}")
fi
ensure_packages "${packages[@]}"
# A folder of its own, without the tests' warnings-as-errors: a newer compiler's new
# warning must not keep a player from building, and switching to the tests rebuilds nothing.
build_preset editor quartermaster make_sample_game
BUILD_DIR="$PRESET_BUILD_DIR"

if [ -z "$game_dir" ]; then
    game_dir="$BUILD_DIR/sample-game"
    if [ ! -f "$game_dir/vantor95.exe" ]; then
        "$BUILD_DIR/tools/make_sample_game" "$game_dir"
        echo "Made a sample game in $game_dir"
    fi
fi

if [ -z "${DISPLAY:-}" ]; then
    start_xvfb
    trap stop_xvfb EXIT
    echo "No display: the editor runs headless on Xvfb $DISPLAY."
    echo "Screenshot: import -display $DISPLAY -window root shot.png"
fi

echo "Starting Quartermaster in $game_dir"
cd "$game_dir"
status=0
"$BUILD_DIR/app/quartermaster" || status=$?
exit "$status"
