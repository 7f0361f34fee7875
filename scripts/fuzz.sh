#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz and runs each for a bounded time, two at a time per core pair.
# Every run starts from the saved inputs: fuzz/regressions/<target> (inputs that
# once failed) and fuzz/corpus/<target> (seeds made from real content files).
# New inputs go to build-fuzz/work, never into the repository. A crash fails the
# run and is left in build-fuzz/findings/<target>/: fix it, then copy the input
# to fuzz/regressions/<target>/ so the plain test run replays it for good.
# The runs use a fixed seed and a fixed number of inputs per target (what a
# 2-core machine gets through in about 20 s), with the seconds as a cap for a
# slower machine: the test command explores nearly the same inputs everywhere
# (libFuzzer is not exactly repeatable), so a commit's result depends far less
# on luck than a timed random run. GLYPHOR_FUZZ_SEED=0 explores instead:
# a fresh random seed each run, bounded by the seconds alone.
# Usage: scripts/fuzz.sh [seconds per target, default 30] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
seed=${GLYPHOR_FUZZ_SEED:-1}
shift || true
all=(ini dictionary definitions save tga picture oggSample oggStream avi scoreTable glyphTable replay replayCode daily wordFile poCatalog)
declare -A runs=([ini]=200000 [dictionary]=800000 [definitions]=400000 [save]=20000 [tga]=10000000 [picture]=120000
  [oggSample]=9000 [oggStream]=5000 [avi]=1500000 [scoreTable]=400000 [glyphTable]=800000
  [replay]=800000 [replayCode]=600000 [daily]=2000000 [wordFile]=800000 [poCatalog]=800000)
# libFuzzer's length limit defaults to the largest seed; a saved game's words
# follow its fixed 12,312 bytes, so the limit leaves room for all sixteen.
declare -A max_len=([save]=12900)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

./scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYPHOR_FUZZ=ON \
  -DGLYPHOR_TESTS=OFF -DGLYPHOR_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzzers

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:allocator_may_return_null=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
mkdir -p build-fuzz/work build-fuzz/findings

fuzz_one() {
  local t=$1 work=build-fuzz/work/$1
  rm -rf "$work" && mkdir -p "$work/corpus" "build-fuzz/findings/$t"
  mkdir -p "fuzz/regressions/$t"
  local bound=()
  [ "$seed" = 0 ] || bound=(-runs="${runs[$t]}")
  [ -n "${max_len[$t]:-}" ] && bound+=(-max_len="${max_len[$t]}")
  if "build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -seed="$seed" "${bound[@]}" -timeout=20 -rss_limit_mb=2560 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
      "$work/corpus" "fuzz/regressions/$t" "fuzz/corpus/$t" >"$work/log" 2>&1; then
    echo ok >"$work/result"
  else
    echo FAILED >"$work/result"
  fi
}

running=0
for t in "${targets[@]}"; do
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then wait -n || true; running=$((running - 1)); fi
done
wait

status=0
for t in "${targets[@]}"; do
  work=build-fuzz/work/$t
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -1)
  result=$(cat "$work/result")
  printf '%-11s %-6s %9s runs %6s/s, %s new inputs\n' "$t" "$result" "${execs:-?}" "${rate:-?}" \
    "$(ls "$work/corpus" | wc -l)"
  if [ "$result" != ok ]; then
    status=1
    grep -E "ERROR|SUMMARY|runtime error|Test unit written" "$work/log" | head -20 >&2 || true
  fi
done
exit $status
