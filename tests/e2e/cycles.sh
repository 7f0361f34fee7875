#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game and closes its window as soon as it shows, many times
# over (200 unless a count is given), on one private Xvfb; counts crashes
# (the process ended by a signal), hangs and failed starts. None is allowed.
# Usage: cycles.sh <glyphor> <content folder> <closeWindow tool> <screenshot folder> [count]
bin=$1 content=$2 closer=$3 shots=$4 count=${5:-200}
. "$(dirname "$0")/lib.sh"
mkdir -p "$shots"
rm -f "$shots"/*.png
start_xvfb 1024x768
fresh_game
crashes=0 hangs=0 failures=0
for i in $(seq "$count"); do
  launch
  if ! wid=$(wait_window "Glyphor v.1.0"); then
    wait_exit 5; status=${rc:-?}
    if crashed "$status"; then crashes=$((crashes + 1)); else failures=$((failures + 1)); fi
    echo "start $i: no window, exit $status: $(tail -2 "$work/stdout.txt")"
    continue
  fi
  close_window "$wid"
  if ! wait_exit 15; then
    hangs=$((hangs + 1)); shot "hang-$i"; echo "start $i: still running 15 s after the close"
    kill -9 "$game_pid"; wait "$game_pid" 2>/dev/null; game_pid=""
    continue
  fi
  if crashed "$rc"; then crashes=$((crashes + 1)); echo "start $i: crashed, exit $rc"
  elif [ "$rc" -ne 0 ]; then failures=$((failures + 1)); echo "start $i: exit $rc: $(tail -2 "$work/stdout.txt")"
  fi
done
echo "$count starts: $crashes crashes, $hangs hangs, $failures failed starts"
[ $((crashes + hangs + failures)) -eq 0 ] || fail "not every start ended cleanly"
