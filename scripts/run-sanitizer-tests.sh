#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The sanitizer leg of the tests: builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs every test there but those that
# drive the editor under Xvfb with real timing (the end-to-end and package tests), which
# run on the normal build. Any finding ends the test program it is in, so the test fails.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

started=$SECONDS
ensure_packages "${NATIVE_PACKAGES[@]}" "${FAT_PACKAGES[@]}"

# -O1 and line tables only (see CMakePresets.json): -O2 and full debug information with the
# sanitizers take the two cores nearly three times as long to build the Qt tests, -O0
# makes them slow to run. The test preset sets halt_on_error for ASan and UBSan.
build_preset sanitize
sanitize_build="$PRESET_BUILD_DIR"
echo "The end-to-end and package tests, which drive the editor under Xvfb, are left out here."
status=0
ctest --preset sanitize -j "$QM_JOBS" || status=$?
print_skipped "$sanitize_build"
echo "Sanitizer leg: $((SECONDS - started)) s, build-sanitize/ $(du -sh "$sanitize_build" | cut -f1)"
exit "$status"
