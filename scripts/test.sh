#!/usr/bin/env bash
# Builds everything and runs every test. Tests that need a window start their
# own X server (Xvfb), so this works on a machine without a display.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
