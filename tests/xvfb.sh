# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared shell helpers for everything that runs the real game on a private
# virtual display: the smoke, start-failure and install tests, the end-to-end
# runs (tests/e2e/lib.sh) and the performance suite (scripts/perf.sh).
# Source it; it needs bash. Every wait is bounded and polls a condition.
#
#   at_exit CMD...                    runs CMD when the script ends (last
#                                     registered first), before the servers stop
#   game_scratch                      a scratch folder $work and $game_pid, the
#                                     game killed and the folder removed at exit
#   screen_shown, wait_screen RE      the game's last screen from $work/bench.txt,
#                                     a wait of up to 15 s for one matching RE
#   xvfb_start [WxH]                  a private Xvfb of that size (default
#                                     1024x768, 24-bit) on the first free display
#                                     from 100; exports DISPLAY, sets xvfb_pid;
#                                     fails after trying 100 numbers
#   xvfb_stop                         stops the server xvfb_start started last
#   window_titled TITLE               prints the id of the top-level window with
#                                     exactly this title, if there is one
#   wait_window_titled TITLE [S] [PID]
#                                     prints that window's id once it shows;
#                                     fails after S seconds (default 15) or as
#                                     soon as process PID (if given) has ended
#   wait_window_of_class CLASS [S] [PID] [NOT]
#                                     the same for a visible window whose class
#                                     is CLASS, other than the window NOT
#   poll_output S PID CMD...          runs CMD every 0.1 s until it prints
#                                     something, prints that; fails as above
# Servers still running when the script ends are stopped.

xvfb_pid=""
_xvfb_owner=$BASHPID
_xvfb_pids=()
_exit_hooks=()

at_exit() { _exit_hooks+=("$*"); }

# A scratch folder in $work and the game's process id in $game_pid (set it
# once the game is started): at exit the game is killed and the folder goes.
game_scratch() {
  work=$(mktemp -d)
  game_pid=""
  at_exit _game_scratch_cleanup
}
# The screen the game (started with GLYPHOR_BENCH_LOG=$work/bench.txt) showed
# last, and a wait of up to 15 s for one of the screens (a regular
# expression) to show; the wait fails at once when the game has ended.
screen_shown() { grep '^first ' "$work/bench.txt" 2>/dev/null | tail -1 | cut -d' ' -f3; }
wait_screen() {
  for _ in $(seq 150); do
    [[ "$(screen_shown)" =~ ^($1)$ ]] && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

_game_scratch_cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  rm -rf "$work"
}

_xvfb_on_exit() {
  # Only the script itself: a job it forked and killed before that job ran
  # its command would run the trap too.
  [ "$BASHPID" = "$_xvfb_owner" ] || return 0
  local i
  for ((i = ${#_exit_hooks[@]} - 1; i >= 0; i--)); do eval "${_exit_hooks[$i]}"; done
  for i in "${_xvfb_pids[@]}"; do kill "$i" 2>/dev/null; done
  for i in "${_xvfb_pids[@]}"; do wait "$i" 2>/dev/null; done
  return 0
}
trap _xvfb_on_exit EXIT

# True once the server $2 answers on display :$1 and its lock names it (so
# that a server someone else started on that number at the same moment is
# never taken for ours); false when it ended or after 5 s.
_xvfb_ready() {
  local n=$1 pid=$2
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 1
    if [ "$(tr -dc 0-9 2>/dev/null <"/tmp/.X$n-lock")" = "$pid" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

xvfb_start() {
  local size=${1:-1024x768} n pid
  # Numbers from 100 up, clear of the displays people start by hand.
  for n in $(seq 100 199); do
    { [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; } && continue
    # -noreset: the game may start many times; a server that resets each time
    # its last client leaves would refuse the next start for a moment.
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
    pid=$!
    if _xvfb_ready "$n" "$pid"; then
      _xvfb_pids+=("$pid")
      xvfb_pid=$pid
      export DISPLAY=":$n"
      return 0
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  echo "xvfb.sh: no free virtual display" >&2
  return 1
}

xvfb_stop() {
  [ -n "$xvfb_pid" ] || return 0
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  local kept=() p
  for p in "${_xvfb_pids[@]}"; do [ "$p" = "$xvfb_pid" ] || kept+=("$p"); done
  _xvfb_pids=("${kept[@]}")
  xvfb_pid=""
}

poll_output() {
  local tenths=$(($1 * 10)) pid=$2 out i
  shift 2
  for ((i = 0; i < tenths; i++)); do
    out=$("$@") && [ -n "$out" ] && { echo "$out"; return 0; }
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Top-level windows name themselves in UTF-8, which xdotool does not always
# match; xwininfo lists them reliably.
window_titled() { xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\":" '$2 " " $3 == t || $2 == t {print $1; exit}'; }
wait_window_titled() { poll_output "${2:-15}" "${3:-}" window_titled "$1"; }

window_of_class() { xdotool search --onlyvisible --class "^$1\$" 2>/dev/null | grep -vx "${2:-none}" | head -1; }
wait_window_of_class() { poll_output "${2:-15}" "${3:-}" window_of_class "$1" "${4:-none}"; }
