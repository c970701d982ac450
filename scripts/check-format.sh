#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a tracked C++ file differs from what clang-format makes of it, and says
# which (`clang-format -i FILE` mends it); when a folder includes from a layer above it
# (scripts/check-layers.sh); or when a file lacks its licence and copyright (`reuse lint`
# names it: give it the two SPDX lines the others start with).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "Not a git checkout: the format check needs the list of tracked files; skipped."
    exit 0
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
status=0
if clang-format --dry-run -Werror "${files[@]}"; then
    echo "Format: ${#files[@]} files as clang-format makes them."
else
    echo "Format: some files differ from what clang-format makes of them (see above)." >&2
    status=1
fi
scripts/check-layers.sh || status=1
# Debian 12's reuse (1.1) reads .reuse/dep5 for the files that cannot carry the lines;
# quiet, it prints only what is wrong.
if reuse lint --quiet; then
    echo "Licences: every file has its licence and copyright (reuse lint)."
else
    reuse lint | sed -n '/^# MISSING/,/^# SUMMARY/p' >&2
    status=1
fi
exit "$status"
