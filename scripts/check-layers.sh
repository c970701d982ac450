#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a folder includes a header from a layer above it, and names each such file
# and include. The layers, lowest first:
#   gamefile <- stats <- statsfile <- history <- app, cli   (app and cli may not include each other)
#   tools and fuzz on top; tests may include anything.
# Every library exports the source root as its include folder, so nothing but this check
# keeps a lower layer from reaching up. An include is taken as `#include "FOLDER/..."`;
# a file's own siblings are included without a folder and are always allowed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "Not a git checkout: the layering check needs the list of tracked files; skipped."
    exit 0
fi

# What each folder may include besides itself.
rules='
gamefile:
stats: gamefile
statsfile: gamefile stats
history: gamefile stats statsfile
app: gamefile stats statsfile history
cli: gamefile stats statsfile history
tools: gamefile stats statsfile history app cli
fuzz: gamefile stats statsfile history app cli tools
'

folders=(gamefile stats statsfile history app cli tools fuzz)
checked=$(git ls-files -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}" | wc -l)
# Every include with a folder in the layered folders' tracked C++ files, as FILE:LINE:TEXT.
if ! git grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*/' \
        -- "${folders[@]/%//*.cpp}" "${folders[@]/%//*.h}" |
    awk -v rules="$rules" '
        BEGIN {
            n = split(rules, lines, "\n")
            for (i = 1; i <= n; ++i) {
                if (lines[i] == "") continue
                split(lines[i], parts, ":")
                layer[parts[1]] = 1
                may[parts[1]] = " " parts[2] " "
            }
            bad = 0
        }
        {
            file = $0; sub(/:.*/, "", file)
            rest = substr($0, length(file) + 2)
            number = rest; sub(/:.*/, "", number)
            target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
            folder = file; sub(/\/.*/, "", folder)
            top = target; sub(/\/.*/, "", top)
            if (!(top in layer) || top == folder) next
            if (index(may[folder], " " top " ") == 0) {
                printf "%s:%s: includes \"%s\": %s/ may not include from %s/ " \
                       "(layers: gamefile <- stats <- statsfile <- history <- app, cli; tools and fuzz on top)\n",
                       file, number, target, folder, top > "/dev/stderr"
                bad = 1
            }
        }
        END { exit bad }'; then
    echo "Layers: a folder includes from a layer above it (see above)." >&2
    exit 1
fi
echo "Layers: ${checked} files include only from their own layer or those below it."
