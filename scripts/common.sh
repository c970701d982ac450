# Shared by run-editor.sh and run-tests.sh; sourced, not run.

REPO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$REPO_ROOT/scripts/xvfb.sh"
BUILD_DIR="$REPO_ROOT/build"

# The cross compiler and Wine for the Windows leg of the tests; Debian keeps Wine's
# programs off PATH.
WINDOWS_PACKAGES=(cmake googletest g++-mingw-w64-x86-64-posix wine64 util-linux)
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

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

# Configures build/ and builds the given targets, or everything. CMAKE_OPTIONS (an
# array, optional) is added to the configuration.
build_project() {
    cmake -S "$REPO_ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        "${CMAKE_OPTIONS[@]+"${CMAKE_OPTIONS[@]}"}"
    if [ "$#" -eq 0 ]; then
        cmake --build "$BUILD_DIR" -j2
    else
        cmake --build "$BUILD_DIR" -j2 --target "$@"
    fi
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
