#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$REPO_ROOT"

ensure_packages build-essential cmake qt6-base-dev libgtest-dev fonts-liberation2 xvfb xdotool imagemagick \
    x11-utils util-linux
build_project
ctest --test-dir "$BUILD_DIR" --output-on-failure -j2
