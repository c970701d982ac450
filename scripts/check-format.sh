#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a tracked C++ file differs from what clang-format makes of it, and says
# which; `clang-format -i FILE` mends it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "Not a git checkout: the format check needs the list of tracked files; skipped."
    exit 0
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "Format: ${#files[@]} files as clang-format makes them."
