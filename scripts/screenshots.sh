#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screenshots the AppStream metainfo lists (desktop/screenshots/, published
# below the home page): the built game played under a private Xvfb in a
# 1024 x 768 window, as a player would see it: the main menu, the options and
# a game under way. Run after a build; it writes menu.png, options.png and
# play.png into desktop/screenshots/ (or the folder given).
# Usage: scripts/screenshots.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-desktop/screenshots}")
[ -x build/glyphor ] || { echo "screenshots.sh: build the game first (scripts/build.sh)" >&2; exit 1; }
. tests/xvfb.sh
game_scratch
fail() { echo "screenshots.sh: $*" >&2; exit 1; }

cp build/glyphor "$work/glyphor"
cp -r build/content "$work/content"
rm -f "$work/content/data/"{save.dat,scores.txt*,*.tmp}
cp tools/data/config.ini "$work/content/data/config.ini"
sed -i 's/^screenWidth=.*/screenWidth=1024/; s/^screenHeight=.*/screenHeight=768/' "$work/content/data/config.ini"
mkdir -p "$work/run" "$out" && chmod 700 "$work/run"
export XDG_RUNTIME_DIR=$work/run HOME=$work/home
xvfb_start 1280x1024 || fail "no virtual display"

bench=$work/bench.txt
key() { xdotool key --delay 150 "$@"; sleep 0.3; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; sleep 0.3; }
shot() { sleep 1; import -window "$wid" -define png:compression-level=9 "$out/$1.png"; echo "$out/$1.png"; }

GLYPHOR_BENCH_LOG=$bench "$work/glyphor" >"$work/game.txt" 2>&1 &
game_pid=$!
wid=$(wait_window_of_class glyphor 20 "$game_pid") || fail "no game window"
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH - 8)) $((Y + 8))
for _ in $(seq 60); do
  [ "$(screen_shown)" = menu ] && break
  key a
done
wait_screen menu || fail "the main menu never showed"
shot menu
key Down Down Return
wait_screen options || fail "the options never showed"
shot options
key Escape
wait_screen menu || fail "no way back from the options"
# New Game: the arrow to Quit, its last place, then three up past Scores and Daily.
key Down Down Down Down Down Down Down Up Up Up Return
wait_screen "level|play" || fail "no game began"
[ "$(screen_shown)" = level ] && key a
wait_screen play || fail "the level intro did not lead to play"
# A dozen cubes spread over the well, each turned once, moved and dropped at once.
for offset in -4 4 -3 3 -2 2 -1 1 0 -4 4 -2; do
  key Up
  key space
  for _ in $(seq ${offset#-}); do
    if [ "$offset" -lt 0 ]; then key Left; else key Right; fi
  done
  hold Down 0.8
  sleep 1.5
done
sleep 0.5
shot play
echo "screenshots: $(cd "$out" && ls menu.png options.png play.png | paste -sd' ') in $out"
