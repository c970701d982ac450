#!/usr/bin/env bash
# The sanitizer leg of the tests: builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-sanitize/ and runs every test there but those that
# drive the editor under Xvfb with real timing (the end-to-end and package tests), which
# run on the normal build. Any finding ends the test program it is in, so the test fails.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

started=$SECONDS
ensure_packages build-essential cmake qt6-base-dev googletest fonts-liberation2 util-linux \
    dosfstools fusefat

sanitize_build="$REPO_ROOT/build-sanitize"
# -O1 and line tables only: -O2 and full debug information with the sanitizers take the
# two cores nearly three times as long to build the Qt tests, -O0 makes them slow to run.
cmake -S "$REPO_ROOT" -B "$sanitize_build" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DQM_SANITIZE=ON -DQM_WERROR=ON
cmake --build "$sanitize_build" -j2

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
echo "The end-to-end and package tests, which drive the editor under Xvfb, are left out here."
status=0
ctest --test-dir "$sanitize_build" --output-on-failure -j2 --label-exclude '^(e2e|package)$' ||
    status=$?
print_skipped "$sanitize_build"
echo "Sanitizer leg: $((SECONDS - started)) s, build-sanitize/ $(du -sh "$sanitize_build" | cut -f1)"
exit "$status"
