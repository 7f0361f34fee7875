#!/usr/bin/env bash
# The real game under a virtual display, started from a copy of the build with
# a board resource broken: no word list, then a truncated letter atlas. Each
# start must end in the "Error" message box (closed here) and a non-zero exit,
# with errorLog.txt naming the board as the source of the failure.
# Usage: startFailure.sh <glyphor executable> <content folder> <closeWindow tool>
set -u
bin=$1 content=$2 closer=$3
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/errorLog.txt" ] && cat "$work/errorLog.txt" >&2; exit 1; }
window_titled() { xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" '$2 " " $3 == t || $2 == t {print $1; exit}'; }

cp "$bin" "$work/glyphor"
mkdir -p "$work/run" && chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

for n in $(seq 141 190); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 && break
  kill "$xvfb_pid" 2>/dev/null; xvfb_pid=""
done
[ -n "$xvfb_pid" ] || fail "no virtual display"

# Starts the game, closes its message box, expects a failed exit and the log lines.
expect_board_failure() {
  local what=$1 box
  "$work/glyphor" >"$work/stdout.txt" 2>&1 &
  game_pid=$!
  box=""
  for _ in $(seq 300); do
    box=$(window_titled "Error")
    [ -n "$box" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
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
