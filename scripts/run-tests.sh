#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the build and the tests need, checks the formatting, builds everything
# and runs every test: natively first, then the core built for Windows under Wine
# (run-windows-tests.sh), every test again built with ASan and UBSan
# (run-sanitizer-tests.sh), and the fuzz targets (run-fuzz-targets.sh). Every step always
# runs; the exit status is non-zero when any of them failed.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

ensure_packages "${NATIVE_PACKAGES[@]}" "${XVFB_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${FAT_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${ACCESSIBILITY_PACKAGES[@]}"
format=0
"$REPO_ROOT/scripts/check-format.sh" || format=$?

build_preset native
native=0
ctest --preset native || native=$?
print_skipped "$PRESET_BUILD_DIR"

windows=0
"$REPO_ROOT/scripts/run-windows-tests.sh" || windows=$?

sanitizers=0
"$REPO_ROOT/scripts/run-sanitizer-tests.sh" || sanitizers=$?

fuzzing=0
"$REPO_ROOT/scripts/run-fuzz-targets.sh" || fuzzing=$?

[ "$format" -eq 0 ] || echo "Some files are not formatted as clang-format makes them." >&2
[ "$native" -eq 0 ] || echo "The native tests failed." >&2
[ "$windows" -eq 0 ] || echo "The Windows tests under Wine failed." >&2
[ "$sanitizers" -eq 0 ] || echo "The tests built with sanitizers failed." >&2
[ "$fuzzing" -eq 0 ] || echo "A fuzz target failed." >&2
[ "$format" -eq 0 ] && [ "$native" -eq 0 ] && [ "$windows" -eq 0 ] && [ "$sanitizers" -eq 0 ] &&
    [ "$fuzzing" -eq 0 ]
