#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the real game under a virtual display from a copy of the build, finds
# its window by title, checks that a second copy ends at once without a
# message and leaves the running copy's log alone, takes a screenshot, then
# closes the window and expects a clean exit with the settings written back. Then starts it without a picture it needs
# and expects the "Error" message box, which it closes; and finally with a
# sound device (SDL's disk driver) but no menu tune, which must lead to the
# error screen, left with a key press.
# Usage: smoke.sh <glyphor executable> <content folder> <closeWindow tool>
set -u
bin=$1 content=$2 closer=$3
. "$(dirname "$0")/../xvfb.sh"
game_scratch
fail() { echo "FAIL: $*" >&2; [ -f "$work/errorLog.txt" ] && cat "$work/errorLog.txt" >&2; exit 1; }
# Prints the id of the game's window with this title once it shows; fails
# when the game ends first or after 15 s.
wait_for_window() { wait_window_titled "$1" 15 "$game_pid"; }

cp "$bin" "$work/glyphor"
cp -r "$content" "$work/content"
mkdir -p "$work/run" && chmod 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

xvfb_start 1024x768 || fail "no virtual display"

"$work/glyphor" >"$work/stdout.txt" 2>&1 &
game_pid=$!
wid=$(wait_for_window "Glyphor v.1.0") || fail "no window titled 'Glyphor v.1.0'"
sleep 1

echo "Error: written by the running copy" >>"$work/errorLog.txt"
start=$(date +%s%N)
timeout 10 "$work/glyphor" >"$work/second.txt" 2>&1
rc=$?
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ $rc -eq 0 ] || fail "the second copy exited with $rc"
[ $elapsed_ms -lt 5000 ] || fail "the second copy took ${elapsed_ms} ms to give way"
[ -s "$work/second.txt" ] && fail "the second copy printed: $(cat "$work/second.txt")"
kill -0 "$game_pid" 2>/dev/null || fail "the running copy ended when the second started"
grep -q "written by the running copy" "$work/errorLog.txt" || fail "the second copy deleted the running copy's log"

if [ -n "${GLYPHOR_SMOKE_SHOT:-}" ]; then import -window root "$GLYPHOR_SMOKE_SHOT" 2>/dev/null; fi

"$closer" "$wid" || fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after its window was closed"
wait "$game_pid"; rc=$?; game_pid=""
[ $rc -eq 0 ] || fail "the game exited with $rc: $(cat "$work/stdout.txt")"
grep -q '^screenWidth=640' "$work/content/data/config.ini" || fail "settings not written back"
ls "$work/content/data" | grep -q '\.tmp' && fail "a temporary settings file was left behind"
# A start-up failure: the message box shows, the program waits for it, then ends.
rm "$work/content/graphics/640/Screen.jpg"
"$work/glyphor" >"$work/stdout.txt" 2>&1 &
game_pid=$!
if box=$(wait_for_window "Error"); then
  sleep 0.5
  kill -0 "$game_pid" 2>/dev/null || fail "the game did not wait for its message box"
  "$closer" "$box"
else
  # No X fonts for the box on this machine: the text must still reach standard error.
  grep -q 'Unable to load menu resources' "$work/stdout.txt" || fail "no message box and no message"
fi
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after its message box was closed"
wait "$game_pid"; rc=$?; game_pid=""
[ $rc -ne 0 ] || fail "a failed start-up exited with 0"
grep -q "^Error: Unable to load menu resources	file: app	 line: [0-9]*	graphics/640/Screen.jpg$" "$work/errorLog.txt" ||
  fail "the start-up failure is not in errorLog.txt"
# A failure inside the main loop: the error screen stays until a key is pressed.
cp -r "$content/graphics/640/Screen.jpg" "$work/content/graphics/640/Screen.jpg"
rm "$work/content/sound/menu.ogg"
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null "$work/glyphor" >"$work/stdout.txt" 2>&1 &
game_pid=$!
wid=$(wait_for_window "Glyphor v.1.0") || fail "no window for the error screen"
# The tune is missed once the intro video (up to 3.5 s) has played.
for _ in $(seq 150); do
  grep -q "file: game" "$work/errorLog.txt" 2>/dev/null && break
  sleep 0.1
done
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the error screen did not wait for a key"
grep -q "^Error: unable to load resource	file: game	 line: [0-9]*	sound/menu.ogg$" "$work/errorLog.txt" ||
  fail "the missing tune is not in errorLog.txt"
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + 20)) $((Y + 20)) key a
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "a key press did not end the error screen"
wait "$game_pid"; rc=$?; game_pid=""
[ $rc -eq 0 ] || fail "leaving the error screen exited with $rc"
echo "smoke test passed"
