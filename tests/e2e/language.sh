#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another language in the real program: a first start under a German locale
# plays in German from the main menu to the end of a game, keeps that game's
# files apart from the English ones and does not write the language into
# config.ini (only a choice in Options does); a French locale then starts in
# French. The screenshots of both menus are kept for a look.
# Usage: language.sh <glyphor> <content folder> <closeWindow tool> <screenshot folder>
bin=$1 content=$2 closer=$3 shots=$4
. "$(dirname "$0")/lib.sh"
mkdir -p "$shots"
rm -f "$shots"/*.png
data="$work/game/content/data"
# The locale variables a desktop may set, all but LANG cleared so that the
# machine running the test cannot choose instead.
locale_env() { echo "LANG=$1" LANGUAGE= LC_ALL= LC_MESSAGES=; }

start_xvfb 1024x768
fresh_game
note "a first start under de_DE.UTF-8, a game played to its end"
reach_menu german $(locale_env de_DE.UTF-8)
shot 01-menu-de
click_menu 318 300  # New Game
wait_screen level || fail "New Game did not start a game (last: $(screen_shown))"
shot 02-level-de
key Return
for _ in $(seq 60); do
  [ "$(screen_shown)" = over ] && break
  key space
  xdotool keydown Down; sleep 1.2; xdotool keyup Down; sleep 0.2
  [ "$(screen_shown)" = play ] && shot 03-play-de
done
[ "$(screen_shown)" = over ] || fail "the German game did not end (last: $(screen_shown))"
shot 04-over-de
key Return
wait_screen summary || fail "no summary after the German game (last: $(screen_shown))"
shot 05-summary-de
close_window "$wid"
wait_exit 10 || fail "the German copy did not end when its window was closed"
crashed "$rc" && fail "the German copy crashed (exit $rc)"
[ -f "$data/scores-de.txt" ] || fail "the German game kept no scores-de.txt: $(ls "$data")"
[ -f "$data/scores.txt" ] && fail "the German game wrote the English scores.txt"
[ -f "$data/save.dat" ] && fail "the German game left an English save.dat"
grep -q '^language=' "$data/config.ini" && fail "config.ini names a language nobody chose: $(grep '^language=' "$data/config.ini")"
grep -q . "$work/game/errorLog.txt" 2>/dev/null && fail "errors were logged"

note "a start under fr_FR.UTF-8 on the same files"
reach_menu french $(locale_env fr_FR.UTF-8)
shot 06-menu-fr
close_window "$wid"
wait_exit 10 || fail "the French copy did not end when its window was closed"
crashed "$rc" && fail "the French copy crashed (exit $rc)"
grep -q '^language=' "$data/config.ini" && fail "config.ini names a language after the French start"
grep -q . "$work/game/errorLog.txt" 2>/dev/null && fail "errors were logged"
echo "language passed; screenshots in $shots"
