#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows leg of the tests: builds Qt for MinGW-w64 once (build-qt-windows.sh, cached
# outside the repository), cross-builds the whole project against it into build-windows/
# and runs its tests under Wine, one Wine process per test program, in a Wine prefix of
# its own that is removed afterwards: the core's tests, the editor's GUI tests on the
# offscreen platform, the zip a player unpacks, and the real quartermaster.exe driven on
# an Xvfb display.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

started=$SECONDS
ensure_packages "${WINDOWS_PACKAGES[@]}" xvfb xdotool x11-utils imagemagick unzip xclip python3

QM_QT_WINDOWS_PREFIX="$("$REPO_ROOT/scripts/build-qt-windows.sh" | tail -n1)"
export QM_QT_WINDOWS_PREFIX
build_preset windows
windows_build="$PRESET_BUILD_DIR"

wine_home="$(mktemp -d)"
chmod 755 "$wine_home"
wine_env=(env HOME="$wine_home" WINEPREFIX="$wine_home/prefix" WINEDEBUG=-all)

# Root may write to read-only files, under Wine too (it keeps the attribute in mode bits),
# so as root the tests run as user "nobody", as a Windows user without rights would.
run_as=()
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
    nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    if "${nobody[@]}" test -x "$windows_build/tests/gamefile/gamefile_tests.exe"; then
        run_as=("${nobody[@]}")
        chown 65534:65534 "$wine_home"
        # cpack and the screenshots write into the build folder.
        chown -R 65534:65534 "$windows_build"
    else
        echo "User nobody cannot reach $windows_build: the tests run as root, and those" \
            "that need read-only files to be refused are skipped."
    fi
fi

cleanup() {
    "${run_as[@]}" "${wine_env[@]}" "$WINESERVER" -k 2>/dev/null || true
    stop_xvfb
    rm -rf "$wine_home"
    if [ "${#run_as[@]}" -gt 0 ]; then
        chown -R "$(id -u):$(id -g)" "$windows_build"
    fi
}
trap cleanup EXIT

# Wine creates windows even for Qt's offscreen platform (the event loop's message window),
# and it needs an X display for that. A private server, open to the test user.
XVFB_ARGS=(-ac)
start_xvfb "$wine_home/xvfb.log" || { cat "$wine_home/xvfb.log" >&2; exit 1; }
echo "Starting Wine in $wine_home${run_as:+ as user nobody}, display $DISPLAY"
if ! "${run_as[@]}" "${wine_env[@]}" "$WINE64" wineboot -u >"$wine_home/wineboot.log" 2>&1; then
    cat "$wine_home/wineboot.log" >&2
    echo "Wine did not start" >&2
    exit 1
fi

status=0
"${run_as[@]}" "${wine_env[@]}" ctest --preset windows -LE package -j "$QM_JOBS" || status=$?
print_skipped "$windows_build"
# cpack may configure the build again, which reads Qt from the caller's cache: the package
# test runs as the caller, in a Wine prefix it makes itself.
ctest --preset windows -L package -j "$QM_JOBS" || status=$?
echo "Windows leg: $((SECONDS - started)) s, build-windows/ $(du -sh "$windows_build" | cut -f1)," \
    "Wine prefix $(du -sh "$wine_home" | cut -f1)"
exit "$status"
