#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Windows zip and the source archive beside it from the cross build and checks
# what a player unpacks: the two programs, README.txt (the player's manual), LICENSE.txt
# and THIRD-PARTY.txt at its top, the notices naming the Qt that is linked and every third
# party inside it, the programs stripped, the editor's icon at every size, the editor a
# GUI program that needs no DLL but the system's and carries its version record, and the
# unpacked CLI running under Wine; and that the source archive holds what git tracks and
# builds the CLI.
# Usage: package_windows_test.sh BUILD_DIR SOURCE_DIR WINE
set -uo pipefail

BUILD="$1"
SOURCE="$2"
WINE="$3"
WORK="$(mktemp -d)"
# A Wine prefix of the test's own, made on first use, so that whoever runs it owns it.
export WINEPREFIX="$WORK/prefix" WINEDEBUG=-all
trap '"$(dirname "$WINE")/wineserver" -k 2>/dev/null; rm -rf "$WORK"' EXIT
OBJDUMP=x86_64-w64-mingw32-objdump

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
step() { echo "-- $*"; }

# The release step: the zip, and the source of the same version beside it.
for config in CPackConfig.cmake CPackSourceConfig.cmake; do
    cpack --config "$BUILD/$config" -B "$WORK/packages" >"$WORK/cpack.log" 2>&1 ||
        { cat "$WORK/cpack.log" >&2; fail "cpack --config $config failed"; }
done
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$BUILD/CPackConfig.cmake")"
zip="$WORK/packages/quartermaster-$version-win64.zip"
[ -f "$zip" ] || fail "no quartermaster-$version-win64.zip; cpack made: $(ls "$WORK/packages")"
step "$(basename "$zip"): $(du -h "$zip" | cut -f1)"
source_zip="$WORK/packages/quartermaster-$version-src.zip"
[ -f "$source_zip" ] || fail "no quartermaster-$version-src.zip beside the zip: $(ls "$WORK/packages")"

# The source archive unpacks into one folder and holds what git tracks, no more (no build
# folder, no .git) and no less.
unzip -q "$source_zip" -d "$WORK/source" || fail "the source archive does not unpack"
top="$WORK/source/quartermaster-$version-src"
for file in CMakeLists.txt scripts/run-tests.sh scripts/build-qt-windows.sh; do
    [ -f "$top/$file" ] || fail "the source archive lacks $file"
done
if git -C "$SOURCE" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$top" && find . -type f | sed 's|^\./||' | sort) >"$WORK/archived.txt"
    git -C "$SOURCE" ls-files | sort >"$WORK/tracked.txt"
    diff "$WORK/tracked.txt" "$WORK/archived.txt" >"$WORK/source.diff" ||
        { cat "$WORK/source.diff" >&2; fail "the source archive differs from git ls-files (< tracked only, > archived only)"; }
    step "$(basename "$source_zip"): the $(wc -l <"$WORK/archived.txt") files git tracks"
else
    step "$(basename "$source_zip"): $SOURCE is no git checkout, its file list is not compared"
fi

# Unpacked into the game's folder, everything lands beside the game, in no folder of its own.
listing="$(unzip -Z1 "$zip" | sort | xargs)"
[ "$listing" = "LICENSE.txt README.txt THIRD-PARTY.txt quartermaster-cli.exe quartermaster.exe" ] ||
    fail "the zip holds \"$listing\""
unzip -q "$zip" -d "$WORK/game" || fail "unzip failed"

for text in README.txt LICENSE.txt THIRD-PARTY.txt; do
    lines="$(wc -l <"$WORK/game/$text")"
    crlf="$(grep -c $'\r$' "$WORK/game/$text")"
    [ "$lines" -gt 0 ] && [ "$crlf" -eq "$lines" ] || fail "$text: $crlf of $lines lines end in CRLF"
    step "$text: $lines lines, all CRLF"
done
grep -q 'GNU GENERAL PUBLIC LICENSE' "$WORK/game/LICENSE.txt" || fail "LICENSE.txt is not the GPL"

# THIRD-PARTY.txt names the Qt that is linked: the version the Qt prefix's CMake package
# gives, and the Debian source package that scripts/build-qt-windows.sh built it from,
# with the LGPL-3.0 and the MinGW-w64 runtime's licences.
notices="$(tr -d '\r' <"$WORK/game/THIRD-PARTY.txt")"
qt_dir="$(sed -n 's/^Qt6_DIR:[A-Z]*=//p' "$BUILD/CMakeCache.txt")"
# Qt 6.4 keeps the number in the file the version check includes.
linked="$(cat "$qt_dir"/Qt6ConfigVersion*.cmake | sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' | head -n 1)"
[ -n "$linked" ] || fail "no PACKAGE_VERSION in $qt_dir/Qt6ConfigVersion*.cmake"
grep -qx "Qt $linked" <<<"$notices" || fail "THIRD-PARTY.txt does not name the linked Qt $linked"
record="$(sed -n 's/^Debian source package: //p' "$qt_dir/../../../quartermaster-qt-build.txt")"
[[ "$record" == "qt6-base $linked"* ]] || fail "the Qt build record names \"$record\", not Qt $linked"
grep -qx "  $record" <<<"$notices" || fail "THIRD-PARTY.txt does not name the source package $record"
for text in 'GNU LESSER GENERAL PUBLIC LICENSE' 'GCC RUNTIME LIBRARY EXCEPTION' \
    'scripts/build-qt-windows.sh' 'winpthreads' '-DFEATURE_opengl=OFF' \
    "$(basename "$source_zip")"; do
    grep -qF -- "$text" <<<"$notices" || fail "THIRD-PARTY.txt lacks \"$text\""
done
step "THIRD-PARTY.txt: Qt $linked from $record, LGPL-3.0, GCC runtime exception, winpthreads"
# Every library the built Qt bundles, and every other third party its attribution files
# list, has its notice and licence text (the record build-qt-windows.sh keeps beside Qt).
python3 "$(dirname "${BASH_SOURCE[0]}")/qt_notices_check.py" "$WORK/game/THIRD-PARTY.txt" \
    "$qt_dir/../../../quartermaster-qt-notices" || fail "THIRD-PARTY.txt lacks notices of Qt's third parties"
# Where a player finds both sources.
grep -qF -- "apt-get source qt6-base" <<<"$notices" ||
    fail "THIRD-PARTY.txt does not say how to get Qt's source"
# README.txt is the player's manual, and nothing else: no build notes.
diff <(tr -d '\r' <"$WORK/game/README.txt") "$SOURCE/docs/manual.md" >"$WORK/readme.diff" ||
    { head -n 20 "$WORK/readme.diff" >&2; fail "README.txt is not docs/manual.md"; }
step "README.txt: docs/manual.md"

# Explorer's icon for the program: its first icon group holds the icon at every size.
wrestool -x --type=14 "$WORK/game/quartermaster.exe" >"$WORK/icon.ico" 2>/dev/null ||
    fail "quartermaster.exe has no icon group"
sizes="$(icotool -l "$WORK/icon.ico" | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | xargs)"
[ "$sizes" = "16x16 24x24 32x32 48x48 64x64 128x128 256x256" ] ||
    fail "quartermaster.exe's icon has the sizes \"$sizes\""
step "quartermaster.exe's icon: $sizes"

# Shipped stripped: the symbol table was nearly half of the editor's bytes.
for exe in quartermaster.exe quartermaster-cli.exe; do
    flags="$("$OBJDUMP" -f "$WORK/game/$exe")" || fail "objdump cannot read $exe"
    if grep -q HAS_SYMS <<<"$flags"; then
        fail "$exe carries its symbol table"
    fi
    step "$exe: $(stat -c %s "$WORK/game/$exe") bytes, stripped"
done

# A GUI program starts with no console window; the CLI is a console program.
subsystem() { "$OBJDUMP" -p "$1" | sed -n 's/^Subsystem[[:space:]]*[0-9a-f]*[[:space:]]*//p'; }
[ "$(subsystem "$WORK/game/quartermaster.exe")" = "(Windows GUI)" ] ||
    fail "quartermaster.exe is not a GUI program: $(subsystem "$WORK/game/quartermaster.exe")"
[ "$(subsystem "$WORK/game/quartermaster-cli.exe")" = "(Windows CUI)" ] ||
    fail "quartermaster-cli.exe is not a console program"

# Every DLL they import is part of Windows: no Qt, MinGW runtime or other DLL to ship.
system_dlls='^(kernel32|user32|gdi32|gdiplus|advapi32|shell32|shlwapi|ole32|oleaut32|comdlg32|uuid|winmm|imm32|uxtheme|dwmapi|version|ws2_32|userenv|netapi32|wtsapi32|setupapi|shcore|d3d9|d3d11|dxgi|dwrite|authz|mpr|crypt32|bcrypt|msvcrt|api-ms-win-[a-z0-9-]+)\.dll$'
for exe in quartermaster.exe quartermaster-cli.exe; do
    dlls="$("$OBJDUMP" -p "$WORK/game/$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)"
    [ -n "$dlls" ] || fail "objdump found no imports in $exe"
    others="$(grep -Ev "$system_dlls" <<<"$dlls" | xargs)"
    [ -z "$others" ] || fail "$exe needs DLLs that Windows does not have: $others"
    step "$exe imports only system DLLs: $(xargs <<<"$dlls")"
done

# The version record Windows shows in the file's properties: its strings are UTF-16.
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n'; }
hex="$(od -An -tx1 -v "$WORK/game/quartermaster.exe" | tr -d ' \n')"
file_version="$(sed -n 's/^#define QM_FILE_VERSION "\(.*\)"$/\1/p' "$BUILD/generated/version.h")"
[ -n "$file_version" ] || fail "no QM_FILE_VERSION in version.h"
for text in FileVersion "$file_version" ProductVersion "$version" Quartermaster.exe; do
    grep -q "$(utf16 "$text")" <<<"$hex" || fail "the version record lacks \"$text\""
done
step "version record: FileVersion $file_version, ProductVersion $version"

got="$(cd "$WORK/game" && "$WINE" quartermaster-cli.exe --version 2>/dev/null | tr -d '\r')" ||
    fail "the unpacked quartermaster-cli.exe --version failed"
[ "$got" = "quartermaster-cli $version" ] || fail "quartermaster-cli --version says \"$got\""
step "$got"

# The source archive builds what the zip ships: its CLI, cross-built from the unpacked
# archive alone through its own preset, answers as the shipped one does. (The editor needs
# the Qt build, which build-qt-windows.sh in the archive makes.)
(cd "$top" && cmake --preset windows-core && cmake --build --preset windows-core \
    --target quartermaster-cli -j "$(nproc)") >"$WORK/source-build.log" 2>&1 ||
    { tail -n 30 "$WORK/source-build.log" >&2; fail "the source archive does not build quartermaster-cli"; }
built="$(find "$top/build-windows-core" -name quartermaster-cli.exe | head -n 1)"
[ -n "$built" ] || fail "the source archive's build made no quartermaster-cli.exe"
got="$("$WINE" "$built" --version 2>/dev/null | tr -d '\r')"
[ "$got" = "quartermaster-cli $version" ] ||
    fail "the CLI built from the source archive says \"$got\""
step "the source archive builds quartermaster-cli.exe: $got"
echo "package_windows_test: passed"
