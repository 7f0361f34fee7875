#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game into a temporary prefix, in the install folders the build
# was configured with (the default bin/ and share/, or Debian's games layout:
# games/ and share/games/, as the package build uses), and plays the
# installed copy as a new user would, with the prefix made read-only and a
# fresh home folder:
#   - the executable, its content, the manual page and the licence notes are
#     where the configured folders say, and the executable answers --version;
#   - the desktop entry and the AppStream metainfo pass their validators, the
#     entry's icon is installed and its window class is the window's; the
#     metainfo's screenshots are published below the home page and kept in
#     desktop/screenshots/, and its newest release is this version;
#   - a changed volume and an applied display mode reach config.ini in the
#     user's config folder, a game left with Escape reaches save.dat in the
#     user's data folder, and nothing under the prefix changes;
#   - a second start offers Resume (the main menu shows the Resume button
#     where the first start, without a saved game, showed none);
#   - a start without a home folder runs, says once that nothing is kept, and
#     leaves nothing behind.
# Usage: installTest.sh <build folder> <closeWindow tool> <desktop id> <BINDIR>
#          <DATADIR> <DATAROOTDIR> <MANDIR>   (the build's install folders)
# GLYPHOR_INSTALL_SHOTS=<folder> keeps the screenshots.
set -u
build=$1 closer=$2 app_id=$3 bindir=$4 datadir=$5 datarootdir=$6 mandir=$7
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
. "$(dirname "$0")/../xvfb.sh"
work=$(mktemp -d)
prefix=$work/prefix
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  chmod -R u+w "$work" 2>/dev/null
  rm -rf "$work"
}
at_exit cleanup
fail() {
  echo "FAIL: $*" >&2
  for log in "$work/home/.local/state/glyphor/errorLog.txt" "$work/game.txt"; do
    [ -s "$log" ] && { echo "--- $log" >&2; cat "$log" >&2; }
  done
  exit 1
}

# --- Install into the configured folders and check what the desktop reads.
for folder in "$bindir" "$datadir" "$datarootdir" "$mandir"; do
  case $folder in "" | /*) fail "install folders must be relative to the prefix: '$folder'" ;; esac
done
echo "install folders: executable in $bindir, content in $datadir/glyphor"
cmake --install "$build" --prefix "$prefix" >"$work/install.txt" 2>&1 || fail "install: $(cat "$work/install.txt")"
game=$prefix/$bindir/glyphor
content=$prefix/$datadir/glyphor
entry=$prefix/$datarootdir/applications/$app_id.desktop
metainfo=$prefix/$datarootdir/metainfo/$app_id.metainfo.xml
for f in "$game" "$content/data/config.ini" "$content/data/dictionary.bin" "$content/data/definitions.bin" \
  "$content/data/de.po" "$content/data/pt.po" \
  "$content/graphics/640/Letters.tga" "$content/graphics/640/de/NewGameS.png" "$content/graphics/icon.png" \
  "$content/sound/menu.ogg" \
  "$prefix/$mandir/man6/glyphor.6" "$prefix/$datarootdir/doc/glyphor/WORDNET-LICENSE.txt"; do
  [ -f "$f" ] || fail "not installed: ${f#"$prefix/"}"
done
for f in save.dat errorLog.txt scores.txt; do
  [ -e "$content/data/$f" ] && fail "the build folder's $f was installed"
done
diff -q "$content/data/config.ini" "$source_dir/tools/data/config.ini" >/dev/null ||
  fail "the installed config.ini is not the shipped template"
version=$("$game" --version) || fail "the installed game does not answer --version"
desktop-file-validate "$entry" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.txt" 2>&1 || fail "metainfo: $(cat "$work/appstream.txt")"
grep -qx "Categories=Game;.*" "$entry" || fail "the desktop entry is not in the game menu"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 16 24 32 48 64 128 256; do
  png=$prefix/$datarootdir/icons/hicolor/${size}x$size/apps/$icon.png
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] || fail "no ${size}px icon $icon"
done
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not name the desktop entry"
# Screenshots: below the home page, under the name of a picture kept in the
# source, of the size the metainfo gives.
home_page=$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$metainfo")
shots_listed=0
while read -r width height url; do
  shots_listed=$((shots_listed + 1))
  case $url in "$home_page"screenshots/*.png) ;; *) fail "screenshot $url is not below the home page $home_page" ;; esac
  kept=$source_dir/desktop/screenshots/${url##*/}
  [ "$(identify -format '%wx%h' "$kept" 2>/dev/null)" = "${width}x$height" ] ||
    fail "screenshot $url: desktop/screenshots/${url##*/} is missing or not ${width}x$height"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\(.*\)</image>.*|\1 \2 \3|p' "$metainfo")
[ "$shots_listed" -gt 0 ] || fail "the metainfo lists no screenshots"
newest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "glyphor $newest" = "$version" ] || fail "the newest release in the metainfo is $newest, the game is '$version'"

# --- The prefix belongs to the system: read-only, and watched for changes.
chmod -R a-w "$prefix"
snapshot() { find "$prefix" -printf '%p %s %m %T@\n' | LC_ALL=C sort; }
snapshot >"$work/prefix-before.txt"

mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME
config=$HOME/.config/glyphor/config.ini
save=$HOME/.local/share/glyphor/save.dat
shots=${GLYPHOR_INSTALL_SHOTS:-$work/shots}
mkdir -p "$shots"

xvfb_start 1024x768 || fail "no virtual display"

# Prints the game window's id once it shows (by the class the desktop entry
# names), other than the window $1 if given; fails when the game ends first
# or after 20 s.
wait_for_window() { wait_window_of_class glyphor 20 "$game_pid" "${1:-none}"; }
# Holds a key for a few frames, then lets go for a few.
press() {
  xdotool keydown "$1"; sleep 0.15
  xdotool keyup "$1"; sleep 0.35
}
# Keys go to the window under the pointer: its top-right corner, away from
# every button and the web link.
point_at() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove $((X + WIDTH - 8)) $((Y + 8))
  sleep 0.3
}
# Extra words before the game's path (such as "env -u HOME") start it under them.
start_game() {
  "$@" "$game" >>"$work/game.txt" 2>&1 &
  game_pid=$!
  wid=$(wait_for_window) || fail "no window with the class glyphor"
  point_at "$wid"
  # The intro and the title screen end on a key (the title by itself after
  # 6 s); A does nothing on the main menu, so a press to spare does no harm.
  for _ in 1 2 3 4 5; do sleep 1; press a; done
  sleep 1
}
# A click at a point of the window, then the pointer back in its corner.
click_at() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  xdotool mousemove $((X + $1)) $((Y + $2)); sleep 0.3
  xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; sleep 0.3
  point_at "$wid"
}
# Crop of the Resume button of the 800 x 600 main menu (layout 279,311 78x19).
resume_crop() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root -crop "97x23+$((X + 348))+$((Y + 388))" +repage "$1"
}
close_game() {
  "$closer" "$wid" || fail "could not ask the window to close"
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after its window was closed"
  wait "$game_pid" || fail "the game exited with $?"
  game_pid=""
}

# --- First start: options, a game, Escape.
start_game
class=$(xprop -id "$wid" WM_CLASS | sed 's/.*= //')
[ "$class" = '"glyphor", "glyphor"' ] || fail "window class $class"
grep -qx "StartupWMClass=glyphor" "$entry" || fail "the desktop entry does not name the window's class"
[ -f "$config" ] || fail "the shipped settings were not copied to $config"
import -window root "$shots/1-menu.png"
press Down; press Down; press Return            # Options
press Left                                      # effects volume 100 -> 90
press Down; press Down; press Right; sleep 0.5  # the next display mode, 800 x 600
press Return                                    # Apply: the window reopens in it
wid=$(wait_for_window "$wid") || fail "no window after applying the display mode"
point_at "$wid"
sleep 1
import -window root "$shots/2-options.png"
press Escape                                    # back to the main menu
sleep 0.5
resume_crop "$shots/3-menu-crop.png"
click_at 397 375                                # New Game (layout 266,291 104x19)
sleep 2; press a                                # past the level intro
press Left; press Up; press Down; sleep 1       # turn and drop the cube
import -window root "$shots/4-play.png"
press Escape                                    # leave: the game is saved
sleep 1
[ -s "$save" ] || fail "no saved game in $save"
close_game
grep -qx "fx=90" "$config" || fail "the effects volume was not stored in $config: $(cat "$config")"
grep -qx "screenWidth=800" "$config" || fail "the display mode was not stored in $config"

# --- Second start: Resume is offered.
start_game
resume_crop "$shots/5-menu-crop.png"
import -window root "$shots/5-menu.png"
changed=$(compare -metric AE "$shots/3-menu-crop.png" "$shots/5-menu-crop.png" null: 2>&1)
[ "${changed%% *}" -gt 200 ] 2>/dev/null || fail "the main menu does not show Resume ($changed pixels differ)"
close_game

# --- No home folder: the game runs, says once that nothing is kept, and
# leaves nothing behind (its files lived in a folder of the run's own).
cp "$config" "$work/config-before.txt"
: >"$work/game.txt"
start_game env -u HOME
close_game
[ "$(grep -c "not kept after this run" "$work/game.txt")" = 1 ] ||
  fail "without a home folder the game did not say once that nothing is kept: $(cat "$work/game.txt")"
left=$(find "$work/run" -mindepth 1 -maxdepth 1 -name 'glyphor-*')
[ -z "$left" ] || fail "the run without a home folder left $left behind"
cmp -s "$config" "$work/config-before.txt" || fail "the run without a home folder changed $config"

# --- Nothing under the prefix was written.
snapshot >"$work/prefix-after.txt"
diff "$work/prefix-before.txt" "$work/prefix-after.txt" >"$work/prefix-diff.txt" ||
  fail "the game changed its installed files: $(cat "$work/prefix-diff.txt")"
echo "installed game ($bindir, $datadir): settings in $config, saves in $save, prefix unchanged"
