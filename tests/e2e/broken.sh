#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started from broken inputs, each on a fresh copy of the
# content: the designed failure must follow (the "Error" box or the error
# screen, and a line in errorLog.txt), never a crash or a hang.
# Usage: broken.sh <glyphor> <content folder> <closeWindow tool> <screenshot folder>
bin=$1 content=$2 closer=$3 shots=$4
. "$(dirname "$0")/lib.sh"
mkdir -p "$shots"
rm -f "$shots"/*.png
data() { echo "$work/game/content/data"; }
log() { echo "$work/game/errorLog.txt"; }
g640="content/graphics/640"

# Start-up must end in the "Error" box (closed here) or the error screen
# (left with a key); either way errorLog.txt must hold a line matching $2.
expect_failure() {
  local name=$1 pattern=$2 id
  launch
  # The box follows the log line at once; a logged failure with no box after
  # three seconds is the error screen.
  local logged=0
  for _ in $(seq 200); do
    id=$(window_titled "Error")
    [ -n "$id" ] && break
    kill -0 "$game_pid" 2>/dev/null || break
    grep -q . "$(log)" 2>/dev/null && logged=$((logged + 1))
    [ "$logged" -ge 30 ] && break
    sleep 0.1
  done
  sleep 0.5
  shot "$name"
  if [ -n "$id" ]; then
    close_window "$id"
  elif id=$(window_titled "Glyphor v.1.0") && [ -n "$id" ]; then
    xdotool windowfocus "$id" 2>/dev/null; sleep 0.3; key a
  fi
  wait_exit 10 || fail "$name: the game did not end after its failure was shown"
  crashed "$rc" && fail "$name: crashed (exit $rc)"
  grep -q -- "$pattern" "$(log)" 2>/dev/null || fail "$name: errorLog.txt has no line matching '$pattern'"
  note "$name: exit $rc; $(head -1 "$(log)")"
}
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
# The game must start and reach its menu (extra environment after the name).
expect_start() {
  reach_menu "$@"
  shot "$1"
}
close_and_expect_clean_end() {
  close_window "$wid"
  wait_exit 10 || fail "$1: the game did not end when its window was closed"
  crashed "$rc" && fail "$1: crashed (exit $rc)"
}
# From the main menu: the arrow down to Quit, then three places up past Scores
# and Daily to Resume (or New Game when there is no Resume), then into play,
# then Escape back to the menu, which shows only once the game was saved.
play_a_moment() {
  key Down Down Down Down Down Down Down Up Up Up Return
  wait_screen "level|play" || fail "play_a_moment: no game began (last: $(screen_shown))"
  [ "$(screen_shown)" = level ] && key a
  wait_screen play || fail "play_a_moment: the level intro did not lead to play"
  key space; xdotool keydown Down; sleep 0.6; xdotool keyup Down; sleep 0.5
  key Escape
  wait_screen menu || fail "play_a_moment: Escape did not lead back to the menu"
}

start_xvfb 1024x768

note "no X display at all"
fresh_game
( unset DISPLAY; exec "$work/game/glyphor" ) >"$work/stdout.txt" 2>&1 &
game_pid=$!
wait_exit 20 || fail "without a display the game did not end"
crashed "$rc" && fail "without a display the game crashed (exit $rc)"
[ "$rc" -ne 0 ] || fail "without a display the game exited with 0"
grep -q "no display can be opened" "$work/stdout.txt" || fail "no message on standard error: $(cat "$work/stdout.txt")"
grep -q "no display can be opened" "$(log)" || fail "no display: nothing in errorLog.txt"

fresh_game; rm "$(data)/dictionary.bin"
expect_failure missing-dictionary "^Error: unable to load resource	file: grid	 line: [0-9]*	data/dictionary.bin$"

fresh_game; f="$work/game/$g640/Letters.tga"; truncate -s $(( $(stat -c %s "$f") / 2 )) "$f"
expect_failure truncated-letters "^Error: unable to load resource	file: grid	 line: [0-9]*	graphics/640/Letters.tga$"

fresh_game; rm "$work/game/$g640/HelpS.png"
expect_failure missing-menu-picture "^Error: Unable to load menu resources	file: app	 line: [0-9]*	graphics/640/HelpS.png$"

fresh_game; rm "$work/game/$g640/Alpha.png"
expect_failure missing-alpha-font "	graphics/640/Alpha.png$"

fresh_game; rm "$work/game/$g640/Numbers.png"
expect_failure missing-numbers-font "	graphics/640/Numbers.png$"

fresh_game; printf 'glyphor-font 1\nheight 13\n65 0 x 9\n' > "$work/game/$g640/Text.fnt"
expect_failure damaged-text-font "	graphics/640/Text.fnt$"

note "no Wave.ogg with a sound device: the waves are silent, the game goes on"
fresh_game; rm "$work/game/content/sound/Wave.ogg"
reach_menu no-wave SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null
shot no-wave
play_a_moment
[ -f "$(data)/save.dat" ] || fail "no-wave: the game did not reach play"
close_and_expect_clean_end no-wave
grep -q "	sound/Wave.ogg$" "$(log)" || fail "no-wave: the missing sound is not logged with its path"

note "config.ini with nonsense values: the defaults"
fresh_game
printf '[video]\nscreenWidth=-7\nscreenHeight=banana\nscreenDepth=99999999999\nwindowed=yes\n[sound]\nfx=-40\nmusic=1e9\n[game]\nhighscore=-5\ncrashed=x\n' >"$(data)/config.ini"
expect_start nonsense-config
play_a_moment
close_and_expect_clean_end nonsense-config

note "save.dat damaged three ways"
for damage in short words99 tile250; do
  fresh_game
  expect_start "save-$damage-made"
  play_a_moment
  close_and_expect_clean_end "save-$damage-made"
  s="$(data)/save.dat"
  [ -f "$s" ] || fail "no save.dat to damage"
  case $damage in
    short) truncate -s 100 "$s" ;;
    words99) printf '\x63\x00\x00\x00' | dd of="$s" bs=1 seek=12308 conv=notrunc status=none ;;
    tile250) printf '\xfa' | dd of="$s" bs=1 seek=$((126 + 132 * 85 + 80)) conv=notrunc status=none ;;
  esac
  expect_start "save-$damage"
  play_a_moment
  close_and_expect_clean_end "save-$damage"
done

# Mounts need root (CI runs as root); without them these two cases are skipped.
if mount -t tmpfs -o size=64k tmpfs "$work/run" 2>/dev/null && umount "$work/run"; then
  note "a read-only data folder: the files go to the user's folders"
  fresh_game
  # The copy's settings start the player's own, read from where they cannot be written.
  sed -i 's/^highscore=.*/highscore=4321/; s/^fx=.*/fx=30/' "$(data)/config.ini"
  sync
  mount --bind "$(data)" "$(data)" && mount -o remount,ro,bind "$(data)" || fail "cannot make the data folder read-only"
  home=$work/home
  user_log=$home/.local/state/glyphor/errorLog.txt
  expect_start read-only-data HOME="$home"
  play_a_moment
  close_and_expect_clean_end read-only-data
  [ -s "$home/.local/share/glyphor/save.dat" ] || fail "read-only: the game was not saved in the user's data folder"
  grep -qx "highscore=4321" "$home/.config/glyphor/config.ini" && grep -qx "fx=30" "$home/.config/glyphor/config.ini" ||
    fail "read-only: the copy's settings did not reach the user's config.ini: $(cat "$home/.config/glyphor/config.ini")"
  grep -q "unable to write\|could not write" "$user_log" 2>/dev/null && fail "read-only: a write failed: $(cat "$user_log")"
  [ -e "$(log)" ] && fail "read-only: errorLog.txt was written beside the game"
  umount "$(data)"

  note "a full data folder"
  fresh_game
  # A saved game whose score beats the high score, so that leaving it must
  # write the high score too.
  expect_start full-data-made
  play_a_moment
  close_and_expect_clean_end full-data-made
  [ -f "$(data)/save.dat" ] || fail "full disk: no saved game to resume"
  printf '\xd2\x04\x00\x00' | dd of="$(data)/save.dat" bs=1 seek=12266 conv=notrunc status=none  # score 1234
  sed -i 's/^highscore=.*/highscore=0/' "$(data)/config.ini"
  rm -f "$(log)"
  mkdir -p "$work/full"; cp -a "$(data)/." "$work/full/"
  # Room for the whole data folder (the word lists of every language and the
  # definitions are the largest), then a filler takes the rest.
  mount -t tmpfs -o size=12m tmpfs "$(data)" || fail "no tmpfs"
  cp -a "$work/full/." "$(data)/" || fail "full disk: the data folder does not fit the tmpfs"
  head -c 10M /dev/zero >"$(data)/filler" 2>/dev/null
  expect_start full-data
  play_a_moment
  shot full-data-notice
  close_and_expect_clean_end full-data
  [ "$(grep -c "unable to write the saved game" "$(log)")" -eq 1 ] || fail "full disk: the failed save is not logged once"
  [ "$(grep -c "unable to write the high score" "$(log)")" -eq 1 ] || fail "full disk: the failed high score is not logged once"
  umount "$(data)"
else
  note "skipped the read-only and full data folders: mounting needs root"
fi
echo "broken inputs passed"
