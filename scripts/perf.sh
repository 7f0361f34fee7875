#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The performance suite: builds the game and the floor program (one lit,
# textured, turning cube on bare SDL2 + OpenGL, bench/floor), then, on private
# virtual displays (Xvfb, Mesa's software renderer), drives the real game
# through every screen in four display modes and prints one table: the share
# of one core each screen takes at 60 frames per second, its dropped frames,
# and its ratio to the floor measured in the same mode and run; then the
# start-up times and the peak memory. With several runs every cell is the
# range over the runs.
#
# Usage: scripts/perf.sh [runs] [seconds per screen]     (default 1 run, 4 s)
# PERF_NO_BUILD=1 skips the build; PERF_MODES picks modes (default all four:
# w640 w1024 f1024 f1920).
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-1}
dwell=${2:-4}
modes=${PERF_MODES:-w640 w1024 f1024 f1920}
screens="loading intro title menu help about options level play pause over won"

if [ -z "${PERF_NO_BUILD:-}" ]; then
  ./scripts/build.sh >/dev/null || { echo "build failed" >&2; exit 1; }
fi
bin=$root/build/glyphor floor=$root/build/bench/glyphor_floor
[ -x "$bin" ] && [ -x "$floor" ] || { echo "missing $bin or $floor" >&2; exit 1; }

. "$root/tests/xvfb.sh"
game_scratch

# Two private X servers (tests/xvfb.sh, displays from 100 up).
xvfb_start 1024x768 || exit 1
small=$DISPLAY
xvfb_start 1920x1080 || exit 1
large=$DISPLAY

now_ms() { date +%s%3N; }
game_window() { window_titled "Glyphor v.1.0"; }

# A fresh copy of the game and its content in a folder of its own, with a
# private runtime folder for the single-instance lock; prints the folder.
fresh_copy() {
  local mode=$1 dir
  dir=$(mktemp -d "$work/game.XXXX")
  cp "$bin" "$dir/glyphor"
  cp -r "$root/build/content" "$dir/content"
  rm -f "$dir/content/data/save.dat"
  mkdir -m 700 "$dir/run"
  local w=1024 h=768 windowed=0
  case $mode in w640) w=640 h=480 windowed=1 ;; w1024) windowed=1 ;; esac
  sed -i -e "s/^screenWidth=.*/screenWidth=$w/" -e "s/^screenHeight=.*/screenHeight=$h/" \
    -e "s/^windowed=.*/windowed=$windowed/" -e "s/^crashed=.*/crashed=0/" "$dir/content/data/config.ini"
  echo "$dir"
}

display_of() { case $1 in f1920) echo "$large" ;; *) echo "$small" ;; esac; }
floor_args() { case $1 in w640) echo "640 480 window" ;; w1024) echo "1024 768 window" ;; *) echo "1024 768 full" ;; esac; }

launch() {
  local dir=$1
  : >"$dir/bench.log"
  XDG_RUNTIME_DIR="$dir/run" GLYPHOR_BENCH_LOG="$dir/bench.log" SDL_AUDIODRIVER=dummy \
    "$dir/glyphor" >"$dir/stdout.txt" 2>&1 &
  game_pid=$!
}

stop_game() {
  [ -n "$game_pid" ] || return 0
  kill -TERM "$game_pid" 2>/dev/null
  for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# Waits until the log shows the first frame of this screen after line $2.
wait_first() {
  local log=$1 from=$2 screen=$3
  for _ in $(seq 200); do
    tail -n +"$((from + 1))" "$log" | grep -q "^first [0-9]* $screen\$" && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  echo "perf: the game did not reach the $screen screen" >&2
  return 1
}

lines() { wc -l <"$1"; }

# Share of one core and dropped frames between the first and last tick of a
# screen after line $2 of the log: "share dropped".
tick_figures() {
  tail -n +"$(($2 + 1))" "$1" | awk -v s="$3" '
    $1 == "tick" && $3 == s { if (!n++) { t0 = $2; d0 = $5; c0 = $6 } t1 = $2; d1 = $5; c1 = $6 }
    END { if (n < 2 || t1 <= t0) print "- -"; else printf "%.3f %d\n", (c1 - c0) / 1000 / (t1 - t0), d1 - d0 }'
}

# Lets a screen settle for a second, then measures it for $dwell seconds.
measure() {
  local log=$1 screen=$2 span=${3:-$dwell} from
  sleep 1
  from=$(lines "$log")
  sleep "$span"
  echo "$run $mode $screen $(tick_figures "$log" "$from" "$screen") $floor_share" >>"$work/results"
}

keys() { xdotool key --delay 120 "$@"; }

# One run of the real game through every screen.
drive_game() {
  local dir log from
  dir=$(fresh_copy "$mode")
  log=$dir/bench.log
  launch "$dir"
  wait_first "$log" 0 intro || return 1
  # The loading screen presents one frame and then loads: its figures are the
  # loading work, from its frame to the intro's.
  awk '$1 == "tick" && $3 == "loading" { if (!n++) { t0 = $2; c0 = $6 } }
       $1 == "first" && $3 == "intro" { t1 = $2 }
       $1 == "tick" && $3 == "intro" && !m++ { c1 = $6 }
       END { printf "%.3f -\n", (c1 - c0) / 1000 / (t1 - t0) }' "$log" |
    { read -r share dropped; echo "$run $mode loading $share $dropped $floor_share" >>"$work/results"; }
  sleep 0.5; from=$(lines "$log"); sleep 2.5
  echo "$run $mode intro $(tick_figures "$log" "$from" intro) $floor_share" >>"$work/results"
  wait_first "$log" 0 title || return 1
  measure "$log" title 3.5
  wait_first "$log" 0 menu || return 1
  local wid
  wid=$(game_window)
  [ -n "$wid" ] && xdotool windowfocus "$wid" 2>/dev/null
  measure "$log" menu
  for item in help about options; do
    from=$(lines "$log")
    keys Up Up Up Up Up
    case $item in about) keys Down ;; options) keys Down Down ;; esac
    keys Return
    wait_first "$log" "$from" "$item" || return 1
    measure "$log" "$item"
    from=$(lines "$log")
    keys Escape
    wait_first "$log" "$from" menu || return 1
  done
  for ending in over won; do
    from=$(lines "$log")
    keys Up Up Up Up Up Down Down Down Return
    wait_first "$log" "$from" level || return 1
    [ "$ending" = over ] && measure "$log" level
    from=$(lines "$log")
    keys Return
    wait_first "$log" "$from" play || return 1
    if [ "$ending" = over ]; then
      measure "$log" play
      from=$(lines "$log")
      keys p
      wait_first "$log" "$from" pause || return 1
      measure "$log" pause
      from=$(lines "$log")
      keys p
      wait_first "$log" "$from" play || return 1
    fi
    from=$(lines "$log")
    if [ "$ending" = over ]; then keys F11; else keys F12; fi
    wait_first "$log" "$from" "$ending" || return 1
    measure "$log" "$ending"
    from=$(lines "$log")
    keys Return  # the end screens go on with Return, not with the play keys
    wait_first "$log" "$from" summary || return 1
    # Escape leaves the summary, and the name for the top ten if one is asked.
    from=$(lines "$log")
    keys Escape Escape
    wait_first "$log" "$from" menu || return 1
  done
  awk '$1 == "tick" && $7 > m { m = $7 } END { printf "%.0f\n", m / 1024 }' "$log" >"$work/peak.$run.$mode"
  stop_game
}

# Start-up: launch to the loading screen's frame, and to the first main-menu
# frame with the intro and title skipped by key presses.
drive_startup() {
  local dir log t0 wid=""
  dir=$(fresh_copy "$mode")
  log=$dir/bench.log
  xdotool mousemove 512 384 2>/dev/null
  t0=$(now_ms)
  launch "$dir"
  for _ in $(seq 300); do
    grep -q "^first [0-9]* menu$" "$log" && break
    kill -0 "$game_pid" 2>/dev/null || break
    if [ -z "$wid" ]; then
      wid=$(game_window)
      [ -n "$wid" ] && xdotool windowfocus "$wid" 2>/dev/null
    fi
    [ -n "$wid" ] && xdotool key a 2>/dev/null
    sleep 0.03
  done
  awk -v t0="$t0" -v r="$run" -v m="$mode" '
    $1 == "first" && $3 == "loading" { l = $2 - t0 }
    $1 == "first" && $3 == "menu" { u = $2 - t0 }
    END { printf "%s %s %d %d\n", r, m, l, u }' "$log" >>"$work/startup"
  stop_game
}

: >"$work/results"
: >"$work/startup"
for run in $(seq "$runs"); do
  for mode in $modes; do
    export DISPLAY
    DISPLAY=$(display_of "$mode")
    read -r fw fh fmode <<<"$(floor_args "$mode")"
    read -r _ floor_share floor_dropped _ floor_kb <<<"$("$floor" "$fw" "$fh" "$fmode" "$dwell")"
    echo "$((${floor_kb:-0} / 1024))" >"$work/floorpeak.$run.$mode"
    echo "$run $mode floor $floor_share ${floor_dropped:-0} $floor_share" >>"$work/results"
    drive_game || { echo "perf: run $run, mode $mode stopped early" >&2; stop_game; }
    drive_startup
  done
done

# One cell: "share / dropped / ratio", each a range over the runs.
awk -v modes="$modes" -v screens="floor $screens" '
  function range(lo, hi, fmt) { return lo == hi ? sprintf(fmt, lo) : sprintf(fmt "–" fmt, lo, hi) }
  function put(key, v) {
    if (!(key in lo) || v < lo[key]) lo[key] = v
    if (!(key in hi) || v > hi[key]) hi[key] = v
  }
  $4 != "-" { k = $2 " " $3; put("s" k, $4); if ($5 != "-") put("d" k, $5); if ($6 > 0) put("r" k, $4 / $6) }
  END {
    n = split(modes, m, " "); ns = split(screens, s, " ")
    names["w640"] = "640×480 window"; names["w1024"] = "1024×768 window"
    names["f1024"] = "1024×768 full, 1024×768 desktop"; names["f1920"] = "1024×768 full, 1920×1080 desktop"
    printf "| screen |"; for (i = 1; i <= n; ++i) printf " %s: core / dropped / × floor |", names[m[i]]; print ""
    printf "|---|"; for (i = 1; i <= n; ++i) printf "---|"; print ""
    for (j = 1; j <= ns; ++j) {
      printf "| %s |", s[j]
      for (i = 1; i <= n; ++i) {
        k = m[i] " " s[j]
        if (!(("s" k) in lo)) { printf " – |"; continue }
        printf " %s / %s / %s |", range(lo["s" k], hi["s" k], "%.2f"),
          (("d" k) in lo) ? range(lo["d" k], hi["d" k], "%d") : "–",
          (s[j] == "floor") ? "1" : range(lo["r" k], hi["r" k], "%.1f")
      }
      print ""
    }
  }' "$work/results"
echo
echo "start-up (ms from launch) and peak memory (MB, whole run):"
echo
echo "| mode | to the loading frame | to the main menu, intro and title skipped | peak memory | the floor's peak memory |"
echo "|---|---|---|---|---|"
for mode in $modes; do
  awk -v m="$mode" '$2 == m { if (!n++ || $3 < l0) l0 = $3; if ($3 > l1) l1 = $3; if (n == 1 || $4 < u0) u0 = $4; if ($4 > u1) u1 = $4 }
    END { printf "| %s | %s | %s |", m, (l0 == l1 ? l0 : l0 "–" l1), (u0 == u1 ? u0 : u0 "–" u1) }' "$work/startup"
  for kind in peak floorpeak; do
    cat "$work"/$kind.*."$mode" 2>/dev/null | sort -n | awk '{ v[NR] = $1 } END { printf " %s |", NR == 0 ? "–" : (v[1] == v[NR] ? v[1] : v[1] "–" v[NR]) }'
  done
  echo
done
