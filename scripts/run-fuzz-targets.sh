#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the Quartermaster developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz leg of the tests: builds the libFuzzer targets of fuzz/ with clang 14 into
# build-fuzz/ (ASan and UBSan, no Qt) and runs each one for FUZZ_SECONDS over its seed
# corpus, two at a time. A crash, a sanitizer finding or a property that does not hold
# fails the leg; the input is printed and kept in build-fuzz/crashes/.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

# How long each target runs, in seconds.
FUZZ_SECONDS="${FUZZ_SECONDS:-30}"

started=$SECONDS
ensure_packages "${FUZZ_PACKAGES[@]}"

build_preset fuzz
fuzz_build="$PRESET_BUILD_DIR"

crashes="$fuzz_build/crashes"
mkdir -p "$crashes"

# Runs one target; its output goes to build-fuzz/TARGET.log.
fuzz() {
    local target="$1"
    # New inputs go to the first folder, so the committed seeds stay as they are.
    local found="$fuzz_build/corpus/$target"
    mkdir -p "$found"
    rm -f "$crashes/$target"-*
    "$fuzz_build/fuzz/$target" -max_total_time="$FUZZ_SECONDS" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$crashes/$target-" \
        "$found" "$REPO_ROOT/fuzz/corpus/$target" >"$fuzz_build/$target.log" 2>&1
}

targets=()
for source in "$REPO_ROOT"/fuzz/fuzz_*.cpp; do
    targets+=("$(basename "$source" .cpp)")
done
# One target per core.
declare -A pid_of
for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge 2 ]; do
        wait -n || true
    done
    fuzz "$target" &
    pid_of[$target]=$!
done

status=0
for target in "${targets[@]}"; do
    log="$fuzz_build/$target.log"
    if wait "${pid_of[$target]}"; then
        echo "$target: $(grep -m1 'number_of_executed_units' "$log" | tr -dc '0-9') inputs" \
            "in $FUZZ_SECONDS s, no finding"
        continue
    fi
    status=1
    echo "$target: FAILED" >&2
    tail -n 60 "$log" >&2
    for input in "$crashes/$target"-*; do
        [ -f "$input" ] || continue
        echo "The input, $input:" >&2
        od -A d -c "$input" | head -n 40 >&2
    done
done
echo "Fuzz leg: $((SECONDS - started)) s"
exit "$status"
