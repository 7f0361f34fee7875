#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs clang-tidy (.clang-tidy: bugprone-*, performance-*, the noisy checks
# off) over the game and the kit, src/ and kit/, with the build's compile
# database (CMAKE_EXPORT_COMPILE_COMMANDS, on in every build folder). Prints
# each finding once and exits 1 if there are any.
# Slow (several minutes on two cores), so not part of the test command.
# Usage: scripts/tidy.sh [build folder, default build] [file...]
# The build folder is configured first when it has no compile_commands.json.
# CLANG_TIDY picks the binary (default clang-tidy).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
shift || true
tidy=${CLANG_TIDY:-clang-tidy}
command -v "$tidy" >/dev/null || { echo "tidy.sh: $tidy not found (apt-get install clang-tidy)" >&2; exit 2; }
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  # Every source of src/ and kit/ the build compiles, once.
  mapfile -t files < <(python3 -c '
import json, os, sys
root = sys.argv[2]
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith((root + "/src/", root + "/kit/")) and path not in seen:
        seen.add(path)
        print(path)' "$build/compile_commands.json" "$root" | LC_ALL=C sort)
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
# Findings in headers are kept for src/ and kit/ only (HeaderFilterRegex).
printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" "$tidy" -p "$build" --quiet --use-color=false >"$out" 2>/dev/null || true
# Each finding with its source line and marker, once, even when a header's
# finding comes from every file that includes it.
findings=$(awk '
  /^\/.*:[0-9]+:[0-9]+: (warning|error): / { keep = !seen[$0]++; if (keep) n++ }
  /^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? generated/ { keep = 0; next }
  keep { print }
  END { print n + 0 > "/dev/stderr" }' "$out" 2>"$out.count")
count=$(cat "$out.count"); rm -f "$out.count"
if grep -qE '^/.*: error: ' <<<"$findings"; then
  echo "$findings"
  echo "tidy.sh: clang-tidy could not compile some files (errors above)" >&2
  exit 2
fi
if [ "$count" -gt 0 ]; then
  echo "$findings"
  echo "tidy.sh: $count findings in ${#files[@]} files" >&2
  exit 1
fi
echo "tidy.sh: no findings in ${#files[@]} files"
