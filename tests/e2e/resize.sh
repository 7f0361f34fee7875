#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The resizable window in the real program under a private Xvfb (a 1280 x 1024
# desktop, no window manager, so the script resizes the window itself as a
# player dragging its edge would): at three sizes of two other shapes the menu
# is scaled with bars where the shape differs, and a click on New Game starts
# a game; the in-game Quit button answers a click in a resized window; Alt+Enter
# goes full screen and back; the window's place and size are remembered and
# the next start opens there with the pictures of the nearest size.
# Usage: resize.sh <glyphor> <content folder> <closeWindow tool> <screenshot folder>
bin=$1 content=$2 closer=$3 shots=$4
. "$(dirname "$0")/lib.sh"
mkdir -p "$shots"
rm -f "$shots"/*.png
cfg="$work/game/content/data/config.ini"
save="$work/game/content/data/save.dat"
ini_value() { sed -n "s/^$1=//p" "$cfg" | head -1; }
expect_ini() { [ "$(ini_value "$1")" = "$2" ] || fail "config.ini: expected $1=$2, found $1=$(ini_value "$1")"; }
game_window() { wait_window "Glyphor v.1.0" || fail "no game window"; }
window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
window_corner() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'; }
wait_size() {
  for _ in $(seq 50); do [ "$(window_size "$wid")" = "$1" ] && return 0; sleep 0.1; done
  fail "the window is $(window_size "$wid"), not $1"
}
start_to_menu() {
  launch "$@"
  wid=$(game_window)
  sleep 1.5; key space; sleep 0.8; key space; sleep 1
}
click_at() {
  xdotool windowfocus "$wid" 2>/dev/null; sleep 0.2
  xdotool mousemove $(($1 - 20)) $(($2 - 10)); sleep 0.2
  xdotool mousemove "$1" "$2"; sleep 0.3
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
# Clicks the point (gx, gy) of the 640 x 480 game picture scaled into the
# window as it is now: the largest 4:3 rectangle, centred.
click_game() {
  local gx=$1 gy=$2 size w h bw bh cx cy
  size=$(window_size "$wid"); w=${size%x*}; h=${size#*x}
  if [ $((w * 480)) -le $((h * 640)) ]; then bw=$w bh=$((w * 480 / 640)); else bh=$h bw=$((h * 640 / 480)); fi
  read -r cx cy <<<"$(window_corner "$wid")"
  click_at $((cx + (w - bw) / 2 + gx * bw / 640)) $((cy + (h - bh) / 2 + gy * bh / 480))
}
# The main menu's New Game and the play screen's Quit, in 640 x 480 pixels.
new_game=(317 300)
quit_button=(572 441)

start_xvfb 1280x1024
fresh_game

note "a 640 x 480 window at first, as always"
start_to_menu
wait_size 640x480
shot 01-window-640x480

# Moved first, as a player would, so that every size stays on the screen.
xdotool windowmove "$wid" 40 30
for _ in $(seq 50); do [ "$(window_corner "$wid")" = "40 30" ] && break; sleep 0.1; done
n=2
for size in 1000x750 1200x700 660x900; do
  note "resized to $size: the menu scaled, New Game answers a click"
  xdotool windowsize "$wid" "${size%x*}" "${size#*x}"
  wait_size "$size"
  sleep 1
  shot "$(printf %02d $n)-menu-$size"
  rm -f "$save"
  click_game "${new_game[@]}"; sleep 1.5
  shot "$(printf %02d $((n + 1)))-level-intro-$size"
  key a; sleep 1
  if [ "$size" = 1200x700 ]; then
    note "the in-game Quit button in the wide window"
    sleep 1
    shot "$(printf %02d $((n + 1)))-play-$size"
    click_game "${quit_button[@]}"; sleep 1.5
  else
    key Escape; sleep 1
  fi
  [ -f "$save" ] || fail "at $size the click on New Game did not start a game (or leaving it saved nothing)"
  shot "$(printf %02d $((n + 2)))-back-in-menu-$size"
  n=$((n + 3))
done

note "Alt+Enter: full screen and back to the window as it was"
key alt+Return; sleep 1
wait_size 1280x1024
shot "$n-fullscreen"
key alt+Return; sleep 1
wait_size 660x900
shot "$((n + 1))-window-again"
close_window "$wid"
wait_exit 10 || fail "the game did not end when its window was closed"
expect_ini windowed 1
expect_ini windowX 40
expect_ini windowY 30
expect_ini windowWidth 660
expect_ini windowHeight 900

note "the next start opens at the remembered place and size, with the nearest pictures"
sed -i 's/^windowWidth=.*/windowWidth=1030/; s/^windowHeight=.*/windowHeight=770/' "$cfg"
start_to_menu
wait_size 1030x770
[ "$(window_corner "$wid")" = "40 30" ] || fail "the window opened at $(window_corner "$wid"), not at 40 30"
shot "$((n + 2))-reopened-1030x770"
close_window "$wid"
wait_exit 10 || fail "the game did not end when its window was closed"
expect_ini screenWidth 1024
expect_ini screenHeight 768

note "Alt+Enter is remembered like the options' choice"
start_to_menu
key alt+Return; sleep 1
wait_size 1280x1024
close_window "$wid"
wait_exit 10 || fail "the game did not end when its window was closed"
expect_ini windowed 0
note "done"
