#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of a build folder carries exactly one of the labels unit, e2e and
# install (see tests/CMakeLists.txt), so that `ctest -L unit` is the whole set
# a package build can run without a display. Lists the tests that break it.
# Usage: labels.sh <build folder>
set -u
build=$1
# A build that leaves targets out (the sanitized one has no content tools)
# lists their discovered tests as "<target>_NOT_BUILT": those are no tests.
count() { ctest --test-dir "$build" -N -E '_NOT_BUILT$' "$@" | sed -n 's/^Total Tests: //p'; }
listed() { ctest --test-dir "$build" -N -E '_NOT_BUILT$' "$@" | sed -n 's/^ *Test *#[0-9]*: //p'; }

total=$(count)
[ "${total:-0}" -gt 0 ] || { echo "labels.sh: no tests in $build" >&2; exit 2; }
status=0
unlabelled=$(listed -LE '^(unit|e2e|install)$')
if [ -n "$unlabelled" ]; then
  echo "tests without a label (unit, e2e or install):"
  echo "$unlabelled"
  status=1
fi
sum=0
for label in unit e2e install; do sum=$((sum + $(count -L "^$label\$"))); done
if [ "$sum" -ne "$total" ] && [ -z "$unlabelled" ]; then
  echo "some of the $total tests carry more than one of the labels unit, e2e and install"
  status=1
fi
[ $status -eq 0 ] && echo "labels.sh: all $total tests carry one label"
exit $status
