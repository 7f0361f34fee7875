# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers of the end-to-end runs: a private Xvfb, a fresh copy of the
# game and its content, the game started and closed as a player would, every
# wait bounded. Sourced by the run scripts; they set bin, content, closer and
# shots (the folder in the build tree that keeps the screenshots).
set -u
. "$(dirname "${BASH_SOURCE[0]}")/../xvfb.sh"
work=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  mountpoint -q "$work/game/content/data" 2>/dev/null && umount "$work/game/content/data"
  rm -rf "$work"
}
at_exit cleanup
fail() {
  echo "FAIL: $*" >&2
  [ -f "$work/game/errorLog.txt" ] && { echo "errorLog.txt:" >&2; cat "$work/game/errorLog.txt" >&2; }
  shot "failure"
  exit 1
}
note() { echo "-- $*"; }

# A fresh copy of the executable and its content in $work/game.
fresh_game() {
  rm -rf "$work/game"
  mkdir -p "$work/game"
  cp "$bin" "$work/game/glyphor"
  cp -r "$content" "$work/game/content"
}
game=""  # set by fresh_game's callers to "$work/game"

# A private Xvfb of the given size on the first free display from 100 (tests/xvfb.sh).
start_xvfb() { xvfb_start "${1:-1024x768}" || fail "no virtual display"; }
stop_xvfb() { xvfb_stop; }

mkdir -p "$work/run" && chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

# Starts the game copy (extra environment as arguments: VAR=value ...).
launch() {
  env "$@" "$work/game/glyphor" >"$work/stdout.txt" 2>&1 &
  game_pid=$!
}
# Prints the id of the window with this title once it shows; fails when the
# game ends first or after 15 s.
wait_window() { wait_window_titled "$1" 15 "$game_pid"; }
# Waits up to $1 seconds for the game to end; sets rc to its exit status.
wait_exit() {
  local tenths=$(( ${1:-10} * 10 ))
  for _ in $(seq "$tenths"); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && return 1
  wait "$game_pid"; rc=$?; game_pid=""
  return 0
}
# Waits up to $2 seconds for a file to hold a line matching the pattern $3.
wait_grep() {
  local file=$1 tenths=$(( $2 * 10 )) pattern=$3
  for _ in $(seq "$tenths"); do grep -q -- "$pattern" "$file" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
close_window() { "$closer" "$1" || fail "could not ask the window to close"; }
key() { xdotool key --delay 120 "$@"; sleep 0.15; }
shot() { import -window root "$shots/$1.png" 2>/dev/null; }
# A crash is a signal; timeout or a kill by us is not counted here.
crashed() { [ "$1" -ge 128 ] && [ "$1" -ne 137 ]; }
# The screen the game presented last, from its bench log (one "first" line
# each time a screen shows its first frame): every wait below is on what the
# game shows, never on time alone, so that a loaded machine only makes it slower.
bench() { echo "$work/bench.txt"; }
# Starts the game (extra environment as arguments) and skips the intro and the
# title, each with a key while it shows, until the main menu is up.
reach_menu() {
  local name=$1
  shift
  rm -f "$(bench)"
  launch GLYPHOR_BENCH_LOG="$(bench)" "$@"
  wid=$(wait_window "Glyphor v.1.0") || fail "$name: no window"
  for _ in $(seq 120); do
    case $(screen_shown) in
      menu) break ;;
      intro | title) key a ;;
    esac
    sleep 0.25
  done
  [ "$(screen_shown)" = menu ] || fail "$name: the main menu never showed (last: $(screen_shown))"
  sleep 0.3
}
# Clicks a place given in 640 x 480 pixels in the window $wid wherever it
# is (the game draws 640 x 480 pictures into it, scaled and centred).
click_menu() {
  local geometry x y w h
  geometry=$(xwininfo -id "$wid")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
  w=$(awk '/Width:/ {print $2}' <<<"$geometry")
  h=$(awk '/Height:/ {print $2}' <<<"$geometry")
  xdotool mousemove $((x + $1 * w / 640)) $((y + $2 * h / 480)); sleep 0.3
  xdotool click 1; sleep 0.3
}
