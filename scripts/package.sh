#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, built and checked as a distribution would:
#   1. dpkg-buildpackage -us -uc -b on a copy of this tree in build-deb/
#      (offline, from Debian packages alone; its build runs `ctest -L unit`);
#   2. lintian on the result: any error or warning fails;
#   3. the install test (tests/install/installTest.sh) on the package's own
#      build folder, which has Debian's layout for games;
#   4. the .deb unpacked into a scratch root and the packaged game started
#      under Xvfb up to its main menu (tests/install/packageTest.sh).
# Installs what it needs beyond scripts/setup.sh first (debhelper, lintian).
# GLYPHOR_PACKAGE_JOBS (default 2) is the build's number of jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

PACKAGES=(build-essential dpkg-dev fakeroot debhelper lintian)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run as root:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# dpkg-buildpackage builds inside its tree and writes the package beside it:
# a copy of the tracked and new files keeps both away from the checkout.
out=$PWD/build-deb
rm -rf "$out"
mkdir -p "$out/glyphor"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    tar --null --ignore-failed-read -T - -cf - 2>/dev/null | tar -xf - -C "$out/glyphor"
else
  tar --exclude='./build*' --exclude=./.git -cf - . | tar -xf - -C "$out/glyphor"
fi

start=$(date +%s)
(cd "$out/glyphor" &&
  DEB_BUILD_OPTIONS="parallel=${GLYPHOR_PACKAGE_JOBS:-2}" dpkg-buildpackage -us -uc -b) >"$out/build.log" 2>&1 ||
  { tail -50 "$out/build.log" >&2; echo "package.sh: the package build failed (log: $out/build.log)" >&2; exit 1; }
echo "package built in $(( $(date +%s) - start )) s: $(cd "$out" && ls ./*.deb)"

changes=$(ls "$out"/glyphor_*.changes)
lintian --fail-on error,warning --display-info "$changes" | tee "$out/lintian.txt"
echo "lintian: no errors or warnings"

ctest --test-dir "$(ls -d "$out"/glyphor/obj-*)" --output-on-failure -R '^install_desktop$'
tests/install/packageTest.sh "$(ls "$out"/glyphor_*.deb)"
