#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows (static, MinGW-w64) from Debian's own qt6-base source
# package, the same Qt version as the host's tools, into a cache folder outside the
# repository; an existing build is reused as it is. Prints the Qt prefix as its last line.
#   scripts/build-qt-windows.sh            # build once, or reuse
#   QM_QT_WINDOWS_PRINT=1 scripts/build-qt-windows.sh   # only print where it would be
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# What the editor needs and nothing more: Core, Gui, Widgets, Test, the windows, offscreen
# and minimal platforms and the windowsvista style. The first three OFFs are needed for
# Debian's source to build at all (its source drops wintab; without OpenGL the platform
# plugin needs dynamicgl off; DirectWrite 3 is only compiled with Direct2D).
QT_WINDOWS_FEATURES=(
    -DFEATURE_tabletevent=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_directwrite3=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_icu=OFF
    # Parts of Qt that neither the editor nor its tests use, left out because each costs
    # compile time in every fresh CI run (all of them together about an eighth of the
    # build): image formats but PNG and the built-in ones, PDF, ODF and Markdown text, the
    # tray icon, graphics view, style sheets (the styles are windowsvista, and Fusion on
    # the offscreen platform), kinetic scrolling and the widgets and dialogs below.
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_graphicsview=OFF
    -DFEATURE_style_stylesheet=OFF
    -DFEATURE_scroller=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_undoview=OFF
    -DFEATURE_listwidget=OFF
    -DFEATURE_treewidget=OFF
    -DFEATURE_tablewidget=OFF
    -DFEATURE_textbrowser=OFF
    # Qt's code compiled for size (-Os) rather than speed: it is nearly all of what the zip
    # carries (our own code is under a megabyte of the editor's 19), and the editor draws
    # a handful of small windows, where -O3's speed is not felt.
    -DFEATURE_optimize_size=ON
)

host_qt_version() {
    dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | sed 's/^[0-9]*://; s/[-+~].*//'
}

ensure_packages "${WINDOWS_PACKAGES[@]}" "${QT_WINDOWS_BUILD_PACKAGES[@]}"

qt_version="$(host_qt_version)"
options_hash="$(printf '%s\n' "${QT_WINDOWS_FEATURES[@]}" "$(x86_64-w64-mingw32-g++-posix -dumpversion)" |
    sha256sum | cut -c1-12)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/quartermaster"
prefix="$cache_root/qt-$qt_version-mingw64-$options_hash"

# The record the Windows zip's THIRD-PARTY.txt is made from: which source was built, and
# how, so that a player can get the same source and build it again (the LGPL asks it).
record="$prefix/quartermaster-qt-build.txt"
write_build_record() { # DEBIAN_SOURCE_VERSION
    {
        echo "Qt version: $qt_version"
        echo "Debian source package: qt6-base $1"
        echo "Compiler: x86_64-w64-mingw32-g++-posix $(x86_64-w64-mingw32-g++-posix -dumpversion)"
        echo "Configure options: -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF" \
            "-DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF ${QT_WINDOWS_FEATURES[*]}"
    } >"$record.tmp"
    mv "$record.tmp" "$record"
}

# The notices the Windows zip owes Qt's third parties (scripts/qt-notices.py), made from
# the attribution files of the source that was built and the summary of its configure.
notices="$prefix/quartermaster-qt-notices"

# apt-get source needs a deb-src list. Many machines list binary packages only, so a
# private list for the same archive is made from the machine's own sources, and apt is
# pointed at it for this one call; the machine's configuration is left as it is.
write_source_lists() { # APT_DIR
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -f "$file" ] || continue
        # deb822 stanzas: keep those of the Debian archive, turned into deb-src.
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb/ && /(^|\n)Suites:/ {
                 gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
            "$file" >"$1/sources.list.d/$(basename "$file")"
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$file" ] || continue
        sed -n 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "$file" \
            >"$1/sources.list.d/$(basename "$file").list"
    done
}

# Fetches and unpacks the source of exactly the installed qt6-base-dev's version into
# DIR; sets source_dir.
fetch_qt_source() { # DIR
    local apt_dir="$1/apt"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    write_source_lists "$apt_dir"
    local apt_private=(-o "Dir::Etc::SourceList=/dev/null"
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
        -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=")
    echo "Fetching Debian's qt6-base $qt_version source package"
    apt-get "${apt_private[@]}" update -qq
    # apt checks the files against the signed Sources index; dpkg-source checks them again.
    (cd "$1" && apt-get "${apt_private[@]}" source "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)")
    source_dir="$(find "$1" -maxdepth 1 -type d -name "qt6-base-*" | head -n1)"
    [ -n "$source_dir" ] || { echo "The qt6-base source was not unpacked" >&2; exit 1; }
}

configure_qt() { # SOURCE_DIR BUILD_DIR
    cmake -S "$1" -B "$2" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$REPO_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        "${QT_WINDOWS_FEATURES[@]}"
}

write_notices() { # SOURCE_DIR CONFIG_SUMMARY
    rm -rf "$notices.tmp"
    python3 "$REPO_ROOT/scripts/qt-notices.py" "$1" "$2" "$notices.tmp"
    rm -rf "$notices"
    mv "$notices.tmp" "$notices"
}

if [ -n "${QM_QT_WINDOWS_PRINT:-}" ] || [ -f "$prefix/.complete" ]; then
    if [ -f "$prefix/.complete" ]; then
        echo "Reusing Qt $qt_version for Windows in $prefix" >&2
        # A Qt built before the record was kept: the source fetched was exactly the
        # installed qt6-base-dev's version (see fetch_qt_source), so that is the one.
        if [ ! -f "$record" ] && [ -z "${QM_QT_WINDOWS_PRINT:-}" ]; then
            write_build_record "$(dpkg-query -W -f='${Version}' qt6-base-dev)"
            echo "Recorded the build of Qt in $record" >&2
        fi
        # A Qt built before its notices were kept: the same source again, and its configure
        # run again with the same options for the summary (a minute), without building.
        if [ ! -f "$notices/notices.txt" ] && [ -z "${QM_QT_WINDOWS_PRINT:-}" ]; then
            scratch="$cache_root/notices-$qt_version-$options_hash"
            rm -rf "$scratch"
            mkdir -p "$scratch"
            fetch_qt_source "$scratch" >&2
            configure_qt "$source_dir" "$scratch/build" >"$scratch/configure.log" 2>&1 ||
                { cat "$scratch/configure.log" >&2; exit 1; }
            write_notices "$source_dir" "$scratch/build/config.summary"
            rm -rf "$scratch"
            echo "Recorded the notices of Qt's third parties in $notices" >&2
        fi
    fi
    echo "$prefix"
    exit 0
fi

started=$SECONDS
work="$cache_root/work-$qt_version-$options_hash"
rm -rf "$work" "$prefix"
mkdir -p "$work"
fetch_qt_source "$work"
configure_qt "$source_dir" "$work/build"
cmake --build "$work/build" -j"$QM_JOBS"
cmake --install "$work/build"
write_build_record "$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)"
write_notices "$source_dir" "$work/build/config.summary"
touch "$prefix/.complete"
rm -rf "$work"

echo "Built Qt $qt_version for Windows in $((SECONDS - started)) s with $QM_JOBS jobs," \
    "$(du -sh "$prefix" | cut -f1) in $prefix" >&2
echo "$prefix"
