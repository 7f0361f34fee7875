#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a player's system would have it: unpacked into a
# scratch root (dpkg -x), its files where Debian's layout for games puts
# them, its desktop entry and metainfo valid, and the packaged game started
# under a private Xvfb with a fresh home folder until it logs its first screen
# and its main menu, then asked to end (SIGTERM, which SDL turns into a quit)
# with nothing under the root changed.
# Usage: packageTest.sh <glyphor_<version>_<arch>.deb>
set -u
deb=$(realpath "$1")
. "$(dirname "$0")/../xvfb.sh"
game_scratch
fail() {
  echo "FAIL: $*" >&2
  for log in "$work/home/.local/state/glyphor/errorLog.txt" "$work/game.txt"; do
    [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}

root=$work/root
dpkg -x "$deb" "$root" || fail "dpkg -x $deb"
version=$(dpkg-deb -f "$deb" Version)
entry=$(find "$root/usr/share/applications" -name '*.desktop' | head -1)
app_id=$(basename "$entry" .desktop)
for f in usr/games/glyphor usr/share/games/glyphor/data/config.ini usr/share/games/glyphor/data/dictionary.bin \
  usr/share/games/glyphor/data/definitions.bin usr/share/games/glyphor/data/fr.po \
  usr/share/games/glyphor/graphics/icon.png \
  "usr/share/metainfo/$app_id.metainfo.xml" "usr/share/icons/hicolor/256x256/apps/$app_id.png" \
  usr/share/man/man6/glyphor.6.gz usr/share/doc/glyphor/copyright usr/share/doc/glyphor/WORDNET-LICENSE.txt; do
  [ -f "$root/$f" ] || fail "not in the package: /$f"
done
[ "$("$root/usr/games/glyphor" --version)" = "glyphor $version" ] || fail "--version does not say $version"
desktop-file-validate "$entry" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
  fail "metainfo: $(cat "$work/appstream.txt")"

chmod -R a-w "$root"
snapshot() { find "$root" -printf '%p %s %m %T@\n' | LC_ALL=C sort; }
snapshot >"$work/root-before.txt"
mkdir -p "$work/home" "$work/run" && chmod 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
xvfb_start 1024x768 || fail "no virtual display"

bench=$work/bench.txt
GLYPHOR_BENCH_LOG=$bench "$root/usr/games/glyphor" >"$work/game.txt" 2>&1 &
game_pid=$!
# The first screen, then the main menu (the intro and the title end on a key).
first_screen() { sed -n 's/^first [0-9]* //p;T;q' "$bench" 2>/dev/null; }
first=$(poll_output 30 "$game_pid" first_screen) || fail "the packaged game logged no first screen"
echo "first screen: $first"
wid=$(wait_window_of_class glyphor 20 "$game_pid") || fail "no window with the class glyphor"
# Keys go to the window under the pointer: its top-right corner, away from every button.
eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH - 8)) $((Y + 8))
for _ in $(seq 60); do
  grep -q '^first [0-9]* menu$' "$bench" && break
  xdotool key a
  sleep 0.5
done
grep -q '^first [0-9]* menu$' "$bench" || fail "the main menu never showed: $(grep '^first' "$bench")"
kill -TERM "$game_pid"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on SIGTERM"
wait "$game_pid" || fail "the game exited with $?"
game_pid=""
[ -f "$HOME/.config/glyphor/config.ini" ] || fail "the shipped settings were not copied to the user's folder"
snapshot >"$work/root-after.txt"
diff "$work/root-before.txt" "$work/root-after.txt" >"$work/root-diff.txt" ||
  fail "the game changed its installed files: $(cat "$work/root-diff.txt")"
echo "package $(basename "$deb"): screens $(sed -n 's/^first [0-9]* //p' "$bench" | paste -sd' '), root unchanged"
