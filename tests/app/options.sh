#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line: --help and --version answer on standard output and exit 0,
# anything else prints the usage on standard error and exits 2; none of them
# opens a window (there is no display here: a start would fail with 1) or
# leaves a file behind.
# Usage: options.sh <glyphor executable> <version>
set -u
bin=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin" "$work/glyphor"
mkdir -p "$work/home" "$work/run" && chmod 700 "$work/run"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# arguments ; exit status ; first line of standard output ; a line of standard error
cases=(
  "--help;0;Usage: glyphor [--help | --version];"
  "-h;0;Usage: glyphor [--help | --version];"
  "--version;0;glyphor $version;"
  "--fullscreen;2;;glyphor: unknown option '--fullscreen'"
  "-v;2;;glyphor: unknown option '-v'"
  "--help --version;2;;glyphor: unexpected argument '--version'"
  "--version extra;2;;glyphor: unexpected argument 'extra'"
)
for c in "${cases[@]}"; do
  IFS=';' read -r args status out err <<<"$c"
  # shellcheck disable=SC2086 # the arguments are split on purpose
  (cd "$work" && unset DISPLAY WAYLAND_DISPLAY &&
    HOME=$work/home XDG_RUNTIME_DIR=$work/run timeout 10 ./glyphor $args >stdout.txt 2>stderr.txt)
  rc=$?
  [ "$rc" -eq "$status" ] || fail "glyphor $args: exit $rc, not $status ($(head -3 "$work/stderr.txt"))"
  if [ -n "$out" ]; then
    [ "$(head -1 "$work/stdout.txt")" = "$out" ] || fail "glyphor $args: printed '$(head -1 "$work/stdout.txt")'"
    [ -s "$work/stderr.txt" ] && fail "glyphor $args: wrote to standard error: $(head -3 "$work/stderr.txt")"
  else
    [ -s "$work/stdout.txt" ] && fail "glyphor $args: wrote to standard output: $(cat "$work/stdout.txt")"
    grep -qxF "$err" "$work/stderr.txt" || fail "glyphor $args: no '$err' on standard error: $(head -3 "$work/stderr.txt")"
    grep -qF "Usage: glyphor" "$work/stderr.txt" || fail "glyphor $args: no usage on standard error"
  fi
  rm "$work/stdout.txt" "$work/stderr.txt"
  left=$(cd "$work" && find . -mindepth 1 ! -path ./glyphor ! -path ./home ! -path ./run)
  [ -z "$left" ] || fail "glyphor $args: left files behind: $left"
done
[ "$failures" -eq 0 ] && echo "options: ${#cases[@]} command lines answered"
exit $((failures > 0))
