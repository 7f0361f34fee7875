#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs the benchmarks: the word search and board logic
# against the real word list, then full play frames on the real kit under a
# private virtual display (Xvfb, Mesa's software renderer).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
"./build/bench/glyphor_bench" "$@"
"./build/bench/glyphor_frame_bench" "$@"
