#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a folder includes a header from a layer above it, and names each such file
# and include. The layers, lowest first:
#   gamefile <- stats <- statsfile <- history <- app, cli   (app and cli may not include each other)
#   tools and fuzz on top; tests may include anything. Inside app/, its rooms (below).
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
# Inside app/, the rooms, lowest first: shell and widgets, the document, the pages, the
# windows (which do not include each other), the main window; main.cpp and the benchmarks
# on top. A source file at app/'s root other than main.cpp has no room.
room_rules='
shell:
widgets: shell
document: shell
pages: shell widgets document
stats_files: shell widgets document pages
units_table: shell widgets document pages
history_window: shell widgets document pages
manual_window: shell widgets
main_window: shell widgets document pages stats_files units_table history_window manual_window
'
room_files=$(git ls-files -- 'app/*.cpp' 'app/*.h')
loose=$(grep -vE '^app/[^/]+/' <<<"$room_files" | grep -vx 'app/main.cpp' || true)
unknown=$(grep -oE '^app/[^/]+/' <<<"$room_files" | sort -u | sed 's#^app/##; s#/$##' |
    grep -vxE "bench|$(awk -F: 'NF { printf "%s%s", sep, $1; sep = "|" }' <<<"$room_rules")" || true)
if [ -n "$loose" ] || [ -n "$unknown" ]; then
    [ -z "$loose" ] || printf '%s: a source file at the root of app/ has no room\n' $loose >&2
    [ -z "$unknown" ] || printf 'app/%s/: not a room the layer check knows\n' $unknown >&2
    echo "Rooms: every source file of app/ but main.cpp lives in a known room." >&2
    exit 1
fi
if ! git grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' -- 'app/*/*.cpp' 'app/*/*.h' |
    awk -v rules="$room_rules" '
        BEGIN {
            n = split(rules, lines, "\n")
            for (i = 1; i <= n; ++i) {
                if (lines[i] == "") continue
                split(lines[i], parts, ":")
                room[parts[1]] = 1
                may[parts[1]] = " " parts[2] " "
            }
            bad = 0
        }
        {
            file = $0; sub(/:.*/, "", file)
            rest = substr($0, length(file) + 2)
            number = rest; sub(/:.*/, "", number)
            target = rest; sub(/^[^"]*"/, "", target); sub(/".*/, "", target)
            split(file, fparts, "/")
            from = fparts[2]
            if (from == "bench") next
            if (target !~ /\//) {
                printf "%s:%s: includes \"%s\" without its room: name it as app/ROOM/...\n",
                       file, number, target > "/dev/stderr"
                bad = 1
                next
            }
            if (target !~ /^app\//) next
            split(target, tparts, "/")
            to = tparts[2]
            if (to == from) next
            if (index(may[from], " " to " ") == 0) {
                printf "%s:%s: includes \"%s\": app/%s/ may not include from app/%s/ " \
                       "(rooms: shell, widgets <- document <- pages <- the windows <- main_window)\n",
                       file, number, target, from, to > "/dev/stderr"
                bad = 1
            }
        }
        END { exit bad }'; then
    echo "Rooms: a room of app/ includes from a room above it (see above)." >&2
    exit 1
fi
echo "Layers: ${checked} files include only from their own layer or those below it;" \
    "app/'s files only from their own room or those below it."
