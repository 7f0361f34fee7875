#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The daily challenge in the real program: Daily on the main menu starts
# today's game; left at its level intro it is saved, resumed and played to
# its end, which puts the share line and a replay code on the clipboard. A
# second fresh copy the same day deals the same first cubes (its save at the
# level intro is the same to the byte), and its Scores place plays the first
# copy's code pasted with Ctrl+V.
# Usage: daily.sh <glyphor> <content folder> <closeWindow tool> <screenshot folder>
bin=$1 content=$2 closer=$3 shots=$4
. "$(dirname "$0")/lib.sh"
mkdir -p "$shots"
rm -f "$shots"/*.png
command -v xclip >/dev/null || fail "xclip is missing (scripts/setup.sh installs it)"
save="$work/game/content/data/save.dat"
# The main menu's Daily and Resume in 640 x 480 pixels (click_menu).
daily=(318 340)
resume=(318 320)
scores=(319 360)
# Today's daily from the menu, left at its level intro: the save it leaves.
daily_intro_saved() {
  click_menu "${daily[@]}"
  wait_screen level || fail "Daily did not start a game (last: $(screen_shown))"
  shot "$1-intro"
  key Escape
  wait_screen menu || fail "Escape at the level intro did not lead back to the menu"
  [ -f "$save" ] || fail "leaving the daily at its intro saved nothing"
}

start_xvfb 1024x768
fresh_game
note "the first copy: Daily, left at the intro, resumed and played to its end"
reach_menu first
shot 01-menu
daily_intro_saved 02-first
cp "$save" "$work/first-save.dat"
click_menu "${resume[@]}"
wait_screen "play|level" || fail "Resume did not go on with the daily (last: $(screen_shown))"
[ "$(screen_shown)" = level ] && key Return
# Each cube is switched to Move and dropped down the middle until the well is full.
for _ in $(seq 60); do
  [ "$(screen_shown)" = over ] && break
  key space
  xdotool keydown Down; sleep 1.2; xdotool keyup Down; sleep 0.2
done
[ "$(screen_shown)" = over ] || fail "the daily did not end (last: $(screen_shown))"
shot 03-first-over
today=$(date -u +%Y-%m-%d)
poll_output 10 "$game_pid" sh -c 'xclip -o -selection clipboard 2>/dev/null' >"$work/clip.txt" ||
  fail "nothing on the clipboard after the daily"
head -1 "$work/clip.txt" | grep -q "^Glyphor daily $today: .* points, " ||
  fail "the clipboard's first line is not the share line: $(head -1 "$work/clip.txt")"
grep -q "GLY1:" "$work/clip.txt" || fail "the clipboard holds no replay code"
note "on the clipboard: $(head -1 "$work/clip.txt")"
key Return
wait_screen summary || fail "no summary after the daily"
close_window "$wid"
wait_exit 10 || fail "the first copy did not end when its window was closed"
crashed "$rc" && fail "the first copy crashed (exit $rc)"

note "a second fresh copy the same day: the same first cubes"
fresh_game
reach_menu second
daily_intro_saved 04-second
cmp -s "$save" "$work/first-save.dat" || fail "the second copy's daily begins with other cubes than the first's"
note "the first copy's share line and code pasted on the second copy's Scores place"
xclip -selection clipboard -i "$work/clip.txt"
click_menu "${scores[@]}"
wait_screen scores || fail "Scores did not open (last: $(screen_shown))"
shot 05-second-scores
xdotool keydown ctrl; key v; xdotool keyup ctrl
wait_screen "level|play" || fail "the pasted code was not watched (last: $(screen_shown))"
wait_screen play || fail "the watch did not go on from its intro (last: $(screen_shown))"
sleep 1
shot 06-second-watching
key Escape
wait_screen scores || fail "leaving the watch did not go back to the scores (last: $(screen_shown))"
close_window "$wid"
wait_exit 10 || fail "the second copy did not end when its window was closed"
crashed "$rc" && fail "the second copy crashed (exit $rc)"
note "ok"
