#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The player's journey through the real program under a private Xvfb (a
# 1280 x 720 desktop, no window manager): intro and title skipped, Help, About,
# Options (effects volume, Apply a resolution, Apply full screen and back),
# a full-screen click through the letterbox, a game played until a word is
# found, pause, Escape, Resume, closing the window during play, Quit during
# play, and a game played to its end: its summary, a name for the top ten,
# and the table again after a restart.
# Usage: journey.sh <glyphor> <content folder> <closeWindow tool> <screenshot folder>
bin=$1 content=$2 closer=$3 shots=$4
. "$(dirname "$0")/lib.sh"
mkdir -p "$shots"
rm -f "$shots"/*.png
cfg() { echo "$work/game/content/data/config.ini"; }
save="$work/game/content/data/save.dat"
ini_value() { sed -n "s/^$1=//p" "$(cfg)" | head -1; }
expect_ini() { wait_grep "$(cfg)" 5 "^$1=$2\$" || fail "config.ini: expected $1=$2, found $1=$(ini_value "$1")"; }
u32_at() { od -An -t u4 -j "$1" -N 4 "$save" | tr -d ' '; }
saved_words() { u32_at 12308; }
saved_score() { u32_at 12266; }
# The saved game's size must be its fixed part plus 4 + L bytes per word.
check_save_layout() {
  [ -f "$save" ] || fail "no save.dat"
  local n size expected=12312 offset=12312 len
  n=$(saved_words) size=$(stat -c %s "$save")
  [ "$n" -le 16 ] || fail "save.dat holds $n words"
  for _ in $(seq "$n"); do
    len=$(u32_at "$offset")
    expected=$((expected + 4 + len)) offset=$((offset + 4 + len))
  done
  [ "$size" -eq "$expected" ] || fail "save.dat is $size bytes, its layout says $expected"
  [ "$(u32_at 0)" -eq 0 ] || fail "save.dat's marker is not 0"
}
game_window() { wait_window "Glyphor v.1.0" || fail "no game window"; }
window_size() { xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
# Start the game and skip the intro and the title screen with a key each.
start_to_menu() {
  launch "$@"
  wid=$(game_window)
  sleep 1.5; key space; sleep 0.8; key space; sleep 1
}
# The main menu item n (0 Help, 1 About, 2 Options, 3 New Game, 4 Resume):
# the arrow is first pushed to the top.
menu_item() {
  key Up Up Up Up Up
  for _ in $(seq "$1"); do key Down; done
  key Return; sleep 0.8
}
# On the options screen: the arrow pushed to the top, then down to row n
# (0 effects, 1 music, 2 resolution, 3 mode).
options_row() {
  key Up Up Up Up Up Up
  for _ in $(seq "$1"); do key Down; done
}
# One cube: a few quarter turns, then Move mode, a few cells aside, and
# holding Down lands it.
drop_cube() {
  local turns=$1 side=$2 cells=$3
  for _ in $(seq "$turns"); do key Up; done
  key space
  for _ in $(seq "$cells"); do key "$side"; done
  xdotool keydown Down; sleep 0.6; xdotool keyup Down; sleep 0.9
}
# The menus act on a pointer that moved onto a button, then a press and a release.
# Without a window manager nobody gives the window the focus; do it as one would.
click_at() {
  xdotool windowfocus "$wid" 2>/dev/null; sleep 0.2
  xdotool mousemove $(($1 - 20)) $(($2 - 10)); sleep 0.2
  xdotool mousemove "$1" "$2"; sleep 0.3
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}
escape_to_menu() { key Escape; sleep 1; }

start_xvfb 1280x720
fresh_game

note "start, menus; leftovers of an interrupted write are removed"
echo partial >"$work/game/content/data/save.dat.tmp"
echo partial >"$work/game/content/data/config.ini.tmp"
start_to_menu
ls "$work/game/content/data" | grep -q '\.tmp$' && fail "stale temporary files were left at start"
shot 01-main-menu
menu_item 0; shot 02-help; key Right; sleep 0.5; shot 03-help-page-2; key Escape; sleep 0.5
menu_item 1; shot 04-about; key Escape; sleep 0.5

note "options: effects volume, then Apply 800 x 600"
menu_item 2; shot 05-options
key Left                      # effects volume 100 -> 90
key Down Down Right; sleep 0.6; shot 06-options-pending
key Return
sleep 2
wid=$(game_window)
for _ in $(seq 50); do [ "$(window_size "$wid")" = 800x600 ] && break; sleep 0.1; done
[ "$(window_size "$wid")" = 800x600 ] || fail "after Apply the window is $(window_size "$wid"), not 800x600"
shot 07-options-800
expect_ini screenWidth 800
expect_ini fx 90
expect_ini crashed 1
key Escape; sleep 0.5
expect_ini crashed 0

note "Apply full screen; a click through the letterbox"
menu_item 2
options_row 3; key Right; sleep 0.6; key Return; sleep 2
wid=$(game_window)
for _ in $(seq 50); do [ "$(window_size "$wid")" = 1280x720 ] && break; sleep 0.1; done
[ "$(window_size "$wid")" = 1280x720 ] || fail "full screen window is $(window_size "$wid")"
expect_ini windowed 0
key Escape; sleep 0.8
expect_ini crashed 0
shot 08-fullscreen-menu
# 800 x 600 scaled by 1.2 into 1280 x 720: 160 pixels of border each side.
# New Game's middle lies at (396, 375) of the 800 x 600 frame; in full screen
# the pointer's range is stretched by its size (31) so that its picture can
# leave the top and left edges: frame point p is reached at p' = (p + 31) *
# size / (size + 31), here (411, 386).
click_at $((160 + 411 * 12 / 10)) $((386 * 12 / 10)); sleep 1.5
shot 09-fullscreen-level-intro
key a; sleep 1
escape_to_menu
[ -f "$save" ] || fail "the click on New Game in full screen did not start a game"
rm -f "$save"

note "back to a 640 x 480 window, then close it: the restart's mode is proved"
menu_item 2
options_row 3; key Left; sleep 0.6; key Return; sleep 2
wid=$(game_window)
# Back in the window the arrow still stands on the mode row: one up is the resolution.
key Up Left; sleep 0.6; key Return; sleep 2
wid=$(game_window)
for _ in $(seq 50); do [ "$(window_size "$wid")" = 640x480 ] && break; sleep 0.1; done
[ "$(window_size "$wid")" = 640x480 ] || fail "the window did not come back at 640x480"
expect_ini crashed 1
close_window "$wid"
wait_exit 10 || fail "the game did not end when its window was closed"
[ "$rc" -eq 0 ] || fail "exit status $rc"
expect_ini windowed 1
expect_ini screenWidth 640
expect_ini crashed 0

note "a game until a word is found"
start_to_menu
menu_item 3; sleep 0.5; shot 10-level-intro
key a; sleep 1
# The game offers no way to choose its letters, so this plays a bounded
# number of cubes spread over the well and goes on either way: the saved game
# is checked with whatever words came.
words=0
for round in $(seq 3); do
  for cube in 1 2 3 4 5 6; do
    case $(( (round * 6 + cube) % 8 )) in
      0) drop_cube 1 Left 4 ;; 1) drop_cube 2 Right 4 ;; 2) drop_cube 3 Left 2 ;; 3) drop_cube 0 Right 2 ;;
      4) drop_cube 1 Left 3 ;; 5) drop_cube 2 Right 3 ;; 6) drop_cube 3 Left 1 ;; *) drop_cube 0 Right 1 ;;
    esac
  done
  escape_to_menu
  [ -f "$save" ] || fail "no save.dat after Escape (round $round)"
  check_save_layout
  words=$(saved_words)
  [ "$words" -gt 0 ] && break
  menu_item 4; sleep 0.5
done
note "found $words word(s), score $(saved_score)"
shot 11-menu-after-escape

note "Resume, pause and go on, Escape again"
menu_item 4; sleep 0.5; shot 12-resumed
key p; sleep 0.8; shot 13-paused; key p; sleep 0.8
drop_cube 0 Left 0
escape_to_menu
check_save_layout
[ "$(saved_words)" -ge "$words" ] || fail "the found words were lost on the way"

note "closing the window during play saves the game and the high score"
menu_item 4; sleep 0.5
drop_cube 1 Right 2
close_window "$wid"
wait_exit 10 || fail "the game did not end when its window was closed during play"
[ "$rc" -eq 0 ] || fail "exit status $rc after closing during play"
check_save_layout
score=$(saved_score)
[ "$(ini_value highscore)" = "$score" ] || fail "high score $(ini_value highscore), the saved game scored $score"

note "start again: Resume offered; the Quit button during play"
start_to_menu
shot 14-menu-with-resume
menu_item 4; sleep 0.5
drop_cube 2 Left 3
wid=$(game_window)
eval "$(xdotool getwindowgeometry --shell "$wid")"
# The in-game Quit button lies at (572, 440) of the 640 x 480 design.
click_at $((X + 572)) $((Y + 440)); sleep 1
shot 15-menu-after-quit
check_save_layout
score=$(saved_score)
[ "$(ini_value highscore)" = "$score" ] || fail "after Quit the high score is $(ini_value highscore), the game scored $score"

note "a game played to its end"
sed -i 's/^highscore=.*/highscore=0/' "$(cfg)"
close_window "$wid"; wait_exit 10 || fail "no clean end"
start_to_menu
# A saved game is there: New Game asks before it replaces it.
menu_item 3; sleep 0.5; shot 16-new-game-question
[ -f "$save" ] || fail "the question did not keep the saved game"
key y; sleep 0.8; key a; sleep 1
# Words the cubes happen to spell clear cells, so keep dropping until the
# game ends (save.dat goes), within a bound.
for _ in $(seq 40); do
  [ -f "$save" ] || break
  drop_cube 0 Left 0
done
sleep 2; shot 16-game-over
[ -f "$save" ] && fail "save.dat is still there after the game ended"
best=$(ini_value highscore)
[ "$best" -gt 0 ] || fail "the final score was not recorded (highscore=$best)"
key a; sleep 1
shot 16-game-over-after-a-key
key Return; sleep 1; shot 17-summary
note "the summary, a name for the top ten, the table"
key Down; key Return; sleep 0.8; shot 18-name-entry
key t e s t e r; key Return; sleep 0.8; shot 19-scores
scores="$work/game/content/data/scores.txt"
grep -q "^entry $best 1 [0-9-]* tester " "$scores" || fail "scores.txt holds no entry for tester with $best: $(cat "$scores")"
key Return; sleep 0.8; shot 20-menu-after-game-over
# The table as the Scores place shows it, its rows only (window pixels).
table_rows() { import -window "$wid" -crop 560x160+40+78 +repage "$shots/$1.png" 2>/dev/null; }
# Down to Quit, the last place, then one up: Scores, with or without Resume.
open_scores() { key Down Down Down Down Down Down Down Up; key Return; sleep 0.8; }
open_scores; table_rows 21-table-before; key Escape; sleep 0.5
close_window "$wid"; wait_exit 10 || fail "no clean end after the game"
[ "$rc" -eq 0 ] || fail "exit status $rc at the end"
grep -q . "$work/game/errorLog.txt" 2>/dev/null && fail "errors were logged"

note "after a restart the table still holds the name"
start_to_menu
open_scores; shot 22-scores-after-restart; table_rows 23-table-after
differ=$(compare -metric AE "$shots/21-table-before.png" "$shots/23-table-after.png" null: 2>&1)
[ "$differ" = 0 ] || fail "the table after the restart differs in $differ pixels from the one before"
key Escape; sleep 0.5
close_window "$wid"; wait_exit 10 || fail "no clean end after the restart"
grep -q . "$work/game/errorLog.txt" 2>/dev/null && fail "errors were logged"
echo "journey passed; screenshots in $shots"
