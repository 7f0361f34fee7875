#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs every Debian package that building, running and testing the game needs.
# As root it runs apt-get itself; otherwise it prints the command to run.
# The build and content packages are also the Build-Depends of debian/control
# (the Debian package's own tools come from scripts/package.sh).
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ make pkg-config
  libsdl2-dev libx11-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libpng-dev libjpeg-dev zlib1g-dev
  libogg-dev libvorbis-dev
  libespeak-ng-dev espeak-ng-data
  # run time: web links open through the desktop's opener
  xdg-utils
  # content generators: fonts and the word list
  libfreetype-dev fonts-dejavu-core fonts-dejavu-extra scowl
  # the word lists of the other languages
  wfrench wngerman wspanish witalian wdutch wportuguese
  # content generators: the definitions shown after a game
  wordnet-base
  # tests and benchmarks; clang with libFuzzer and the sanitizer runtimes for the fuzz targets
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev llvm
  # the test command checks the formatting; scripts/tidy.sh runs clang-tidy
  clang-format clang-tidy
  xvfb xauth xdotool x11-utils imagemagick xclip
  # the atomic file writer's test kills it at each system call
  strace
  # fonts the X server needs to show the error message box
  xfonts-base
  # the install test checks the desktop entry and the AppStream metainfo
  desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Run as root:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
