#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two rules for the game's sources in src/:
# 1. The folders depend one way: each may include its own folder and the
#    folders after it in the list below, never one before it.
# 2. The platform stays behind the kit: game code includes "kit.h" and the
#    project's own src/ headers, never SDL, OpenGL/GLU, libjpeg, libpng, zlib,
#    Ogg/Vorbis, espeak, X11 or the kit's inner headers (os/, common/, sdl/,
#    fake/), except where the allow-list below says so.
set -euo pipefail

# Platform includes src/ may still make: "<file pattern, below src/> <header>",
# then the reason. Keep it short; an entry nothing needs any more fails the
# check, so the list cannot go stale.
allowed=(
  "board/gridView.cpp GL/gl.h"      # the well's lit, textured 3D cubes are drawn with OpenGL 1.1 directly; the kit has no 3D interface
  "board/gridView.cpp GL/glu.h"     # the well's perspective projection (gluPerspective)
  "play/hAnimation.cpp GL/gl.h"     # the banners' spinning 3D letter cubes are drawn with OpenGL 1.1 directly, from a display list
  "intro/aviReader.cpp jpeglib.h"   # the intro's motion-JPEG frames decode straight into the player's buffer (fuzzed, benchmarked); the kit decodes whole pictures only
  "app/*.cpp os/services.h"         # the kit's operating-system services (single instance, message box, desktop mode, video memory, sound device, speech), doubled by kit/fake; only the app uses them
)

src="${1:?usage: layers.sh <src folder>}"
order=(app intro play menu board formats util)
status=0
for ((i = 0; i < ${#order[@]}; i++)); do
  folder=${order[$i]}
  for ((j = 0; j < i; j++)); do
    higher=${order[$j]}
    if hits=$(grep -rn "#include \"$higher/" "$src/$folder"); then
      echo "$folder/ must not include $higher/ (it sits above it):"
      echo "$hits"
      status=1
    fi
  done
done
# Every folder is in the list, so a new one cannot slip past the check.
for dir in "$src"/*/; do
  name=$(basename "$dir")
  [[ " ${order[*]} " == *" $name "* ]] || { echo "src/$name/ is not in the layer list of $0"; status=1; }
done

# Rule 2. A quoted include must be kit.h or name one of the folders above; an
# angled one must not be a platform library's or the kit's inner header.
platform='^(SDL|SDL2/|GL/|GLES|EGL/|KHR/|jpeglib\.h|jerror\.h|jconfig\.h|jmorecfg\.h|png\.h|pngconf\.h|zlib\.h|ogg/|vorbis/|espeak|X11/|ft2build\.h|freetype|os/|common/|sdl/|fake/|kit/)'
own="^(kit\.h|($(IFS='|'; echo "${order[*]}"))/)"
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
declare -A used=()
while IFS= read -r file; do
  rel=${file#"$src"/}
  while IFS=: read -r line text; do
    [[ $text =~ $include ]] || continue
    kind=${BASH_REMATCH[1]} header=${BASH_REMATCH[2]}
    if [ "$kind" = '"' ]; then
      [[ $header =~ $own ]] && continue
    else
      [[ $header =~ $platform ]] || continue
    fi
    ok=0
    for entry in "${allowed[@]}"; do
      pattern=${entry%% *}
      # shellcheck disable=SC2053  # the pattern is a glob on purpose
      if [[ $rel == $pattern && $header == "${entry#* }" ]]; then ok=1; used[$entry]=1; fi
    done
    if [ "$ok" = 0 ]; then
      echo "src/$rel:$line includes $kind$header${kind/</>}: game code reaches the platform through kit.h (or add it to the allow-list of $0 with a reason)"
      status=1
    fi
  done < <(grep -n '#[[:space:]]*include' "$file")
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' \) | LC_ALL=C sort)
for entry in "${allowed[@]}"; do
  [ -n "${used[$entry]:-}" ] || { echo "allow-list entry \"$entry\" of $0 is no longer needed: remove it"; status=1; }
done
exit $status
