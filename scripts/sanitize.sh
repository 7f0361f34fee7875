#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The unit tests (and the replay of saved fuzz inputs) built with AddressSanitizer
# and UndefinedBehaviorSanitizer into build-asan, then run once. Tests of built
# content and the tests of the whole program (which is not built here) run in
# the plain build only.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# Debian's layout for games here (the plain build has the default one), so
# that the path tests see both ways an installed game finds its content.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLYPHOR_SANITIZE=ON -DGLYPHOR_BENCHMARKS=OFF \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games >/dev/null
mapfile -t targets < <(cmake --build build-asan --target help |
  sed -n 's/^\.\.\. \([A-Za-z0-9_]*_\(test\|tests\|replay\)\)$/\1/p' | grep -v '^content_')
cmake --build build-asan -j"$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:verify_asan_link_order=0
# SDL unloads the GL driver and libdbus when video stops; blocks those keep
# for the process would then be reported from an unknown module that no
# suppression can name. Loading them for the whole run keeps them known.
preload=""
for lib in /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0 /usr/lib/x86_64-linux-gnu/libglapi.so.0 \
    /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/x86_64-linux-gnu/libdbus-1.so.3; do
  [ -e "$lib" ] && preload="$preload $lib"
done
export LD_PRELOAD="${preload# }"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# SDL's D-Bus use leaves one small block inside libdbus per window: that one
# library's leaks are suppressed, every other leak still fails a test.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" -E '^content_|^app_smoke$|^app_options$|^e2e_|^install_desktop$|^board_start_failure$|_NOT_BUILT' "$@"
