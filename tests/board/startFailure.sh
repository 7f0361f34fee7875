#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game under a virtual display, started from a copy of the build with
# a board resource broken: no word list, then a truncated letter atlas. Each
# start must end in the "Error" message box (closed here) and a non-zero exit,
# with errorLog.txt naming the board as the source of the failure.
# Usage: startFailure.sh <glyphor executable> <content folder> <closeWindow tool>
set -u
bin=$1 content=$2 closer=$3
. "$(dirname "$0")/../xvfb.sh"
game_scratch
fail() { echo "FAIL: $*" >&2; [ -f "$work/errorLog.txt" ] && cat "$work/errorLog.txt" >&2; exit 1; }

cp "$bin" "$work/glyphor"
mkdir -p "$work/run" && chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

xvfb_start 1024x768 || fail "no virtual display"

# Starts the game, closes its message box, expects a failed exit and the log lines.
expect_board_failure() {
  local what=$1 box
  "$work/glyphor" >"$work/stdout.txt" 2>&1 &
  game_pid=$!
  box=$(wait_window_titled "Error" 30 "$game_pid") || box=""
  # Without X fonts for the box the text still reaches standard error.
  if [ -n "$box" ]; then
    "$closer" "$box"
  else
    grep -q 'Unable to load game resources' "$work/stdout.txt" || fail "$what: no message box and no message"
  fi
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$what: the game did not end after its message box"
  wait "$game_pid"; local rc=$?; game_pid=""
  [ $rc -ne 0 ] || fail "$what: a failed start-up exited with 0"
  grep -qP '^Error: unable to load resource\tfile: grid\t line: [0-9]+\t\S+$' "$work/errorLog.txt" ||
    fail "$what: the board's report is not in errorLog.txt"
  grep -qP '^Error: Unable to load game resources\tfile: app\t line: [0-9]+\t\S+$' "$work/errorLog.txt" ||
    fail "$what: the start-up failure is not in errorLog.txt"
  echo "$what: reported"
}

rm -rf "$work/content" && cp -r "$content" "$work/content"
rm "$work/content/data/dictionary.bin"
expect_board_failure "no word list"

rm -rf "$work/content" && cp -r "$content" "$work/content"
atlas="$work/content/graphics/640/Letters.tga"
head -c $(( $(stat -c %s "$atlas") / 2 )) "$atlas" >"$atlas.part" && mv "$atlas.part" "$atlas"
expect_board_failure "truncated letter atlas"
echo "start failure test passed"
