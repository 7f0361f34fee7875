#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file, script and CMake file of ours names its licence on its
# first line (the second after a #! line):
#   // SPDX-License-Identifier: GPL-3.0-or-later      C and C++
#   # SPDX-License-Identifier: GPL-3.0-or-later       shell, CMake, Python, debian/rules
# Lists the files without it and exits 1 if there are any.
# Usage: spdx.sh [source folder]
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2
cxx_line='// SPDX-License-Identifier: GPL-3.0-or-later'
hash_line='# SPDX-License-Identifier: GPL-3.0-or-later'

# Our folders only: build folders, fuzz inputs, pictures and debian/'s
# generated trees are never searched.
files() {
  find CMakeLists.txt src kit tools tests bench fuzz scripts desktop man .ci -type f \
    \( -name '*.c' -o -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' \
    -o -name CMakeLists.txt -o -name '*.cmake' -o -path '.ci/*' \) -print 2>/dev/null
  [ -f debian/rules ] && echo debian/rules
}

count=0
missing=0
while IFS= read -r f; do
  count=$((count + 1))
  case $f in
    *.c | *.cpp | *.h) want=$cxx_line ;;
    *) want=$hash_line ;;
  esac
  first=$(head -1 "$f")
  [ "${first:0:2}" = '#!' ] && first=$(sed -n 2p "$f")
  if [ "$first" != "$want" ]; then
    echo "$f"
    missing=$((missing + 1))
  fi
done < <(files | LC_ALL=C sort)

[ "$count" -gt 0 ] || { echo "spdx.sh: no source files under $PWD" >&2; exit 2; }
if [ "$missing" -gt 0 ]; then
  echo "spdx.sh: $missing of $count files above lack the line '$hash_line' (or '//' for C and C++) at the top" >&2
  exit 1
fi
echo "spdx.sh: all $count files name their licence"
