#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it, and says
# which; `clang-format -i FILE` mends it. Then checks the layering of the folders
# (scripts/check-layers.sh): no folder includes from a layer above it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "Not a git checkout: the format check needs the list of tracked files; skipped."
    exit 0
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
format=0
clang-format --dry-run -Werror "${files[@]}" || format=$?
if [[ $format -ne 0 ]]; then
    echo "Format: some files differ from what clang-format makes of them (see above)." >&2
fi
scripts/check-layers.sh || format=1
[[ $format -eq 0 ]] || exit 1
echo "Format: ${#files[@]} files as clang-format makes them."
