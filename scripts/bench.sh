#!/usr/bin/env bash
# Builds everything and runs the benchmarks against the real word list.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
"./build/bench/glyphor_bench" "$@"
