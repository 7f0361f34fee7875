#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the formatting first (scripts/format.sh --check: an unformatted file
# fails the run before the long build), then builds everything and runs every
# test. Tests that need a window start their own X server (Xvfb), so this
# works on a machine without a display.
# Then the unit tests once more under AddressSanitizer and UndefinedBehavior-
# Sanitizer (scripts/sanitize.sh) and each fuzz target for a bounded time
# (scripts/fuzz.sh; GLYPHOR_FUZZ_SECONDS per target, default 30).
# GLYPHOR_PLAIN_ONLY=1 stops after the plain tests. GLYPHOR_PACKAGE=1 builds
# and checks the Debian package after them (scripts/package.sh: a second full
# build, left out by default to keep CI well inside its time).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/format.sh --check
./scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
[ "${GLYPHOR_PACKAGE:-0}" = 1 ] && ./scripts/package.sh
[ "${GLYPHOR_PLAIN_ONLY:-0}" = 1 ] && exit 0
./scripts/sanitize.sh
./scripts/fuzz.sh "${GLYPHOR_FUZZ_SECONDS:-30}"
