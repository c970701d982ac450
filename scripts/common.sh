# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts of this folder: the packages, the build of one preset of
# CMakePresets.json, and Xvfb (xvfb.sh). Sourced, not run.

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$REPO_ROOT/scripts/xvfb.sh"

# The Debian packages each leg needs. The editor and the native tests:
# The icon's sizes are made from its SVG with rsvg-convert, its .ico with Python; the
# manual's HTML from its Markdown with Python's markdown module.
NATIVE_PACKAGES=(build-essential cmake qt6-base-dev googletest fonts-liberation2 librsvg2-bin
    python3 python3-markdown)
# Running the editor without a display, and the tests that drive it there:
XVFB_PACKAGES=(xvfb x11-utils)
# The tests' own tools: input and screenshots under Xvfb, the package's library list and
# the format check; the licence check, the package's checks (lintian, the menu entry, the
# AppStream description, the manual pages), the Windows program's icon, and the kernel's
# kill of the command line program at each of its writes.
TEST_PACKAGES=(xdotool imagemagick dpkg-dev clang-format unzip reuse lintian desktop-file-utils
    appstream man-db icoutils strace)
# The editor's end-to-end test reads the clipboard and asks AT-SPI, as a screen reader does.
ACCESSIBILITY_PACKAGES=(xclip python3-pyatspi at-spi2-core dbus-x11)
# A vfat file system through FUSE, for the backup on a FAT drive.
FAT_PACKAGES=(util-linux dosfstools fusefat)
# The cross compiler and Wine for the Windows leg of the tests; Debian keeps Wine's
# programs off PATH. The editor's tests under Wine measure text in Wine's own fonts. The
# editor's build renders the manual as the native one does.
WINDOWS_PACKAGES=(cmake googletest g++-mingw-w64-x86-64-posix wine64 fonts-wine util-linux
    python3-markdown)
# Building Qt for Windows from Debian's source (build-qt-windows.sh) and its notices.
QT_WINDOWS_BUILD_PACKAGES=(qt6-base-dev qt6-base-dev-tools dpkg-dev ninja-build xz-utils python3)
FUZZ_PACKAGES=(cmake googletest clang-14 libclang-rt-14-dev)
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

# How many compilers and tests run at once: one per core.
QM_JOBS="${QM_JOBS:-$(nproc)}"

# Installs the given Debian packages, skipping apt entirely when all are present.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update
    "${sudo[@]}" apt-get install -y "${missing[@]}"
}

# Configures preset $1 of CMakePresets.json in its own build folder and builds the targets
# given after it, or those of its build preset. Sets PRESET_BUILD_DIR to that folder.
build_preset() {
    local preset="$1"
    shift
    local configured
    # Printed once it is done: `tee /dev/stderr` would reopen, and so empty, a log file
    # that standard error was sent to.
    configured="$(cmake --preset "$preset" -S "$REPO_ROOT")"
    printf '%s\n' "$configured"
    PRESET_BUILD_DIR="$(sed -n 's/^-- Build files have been written to: //p' <<<"$configured")"
    (cd "$REPO_ROOT" && cmake --build --preset "$preset" --parallel "$QM_JOBS" ${1+--target "$@"})
}

# Prints the GoogleTest cases that the last ctest run in build folder $1 skipped, with
# their reasons, which ctest itself shows only for failing tests.
print_skipped() {
    local log="$1/Testing/Temporary/LastTest.log"
    [ -f "$log" ] || return 0
    awk '/: Skipped$/ { reason = ""; collecting = 1; next }
         collecting && /^\[  SKIPPED \] / {
             name = $0
             sub(/^\[  SKIPPED \] /, "", name)
             sub(/ \([0-9]+ ms\)$/, "", name)
             print "Skipped " name ": " reason
             collecting = 0
             next
         }
         collecting { reason = reason (reason == "" ? "" : " ") $0 }' "$log"
}
