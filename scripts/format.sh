#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats the project's C and C++ files with clang-format (.clang-format).
#   scripts/format.sh            formats every file in place
#   scripts/format.sh --check    changes nothing; lists the files that are not
#                                formatted and exits 1 if there are any
#   scripts/format.sh [--check] FILE...   only these files
# CLANG_FORMAT picks the binary (default clang-format; the style is measured
# against Debian 12's clang-format 14).
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = --check ]; then check=1; shift; fi
clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null || { echo "format.sh: $clang_format not found (apt-get install clang-format)" >&2; exit 2; }
files=("$@")
if [ ${#files[@]} -eq 0 ]; then
  # The tracked sources of our own folders; nothing generated, nothing third-party.
  mapfile -t files < <(git ls-files -- src kit tools tests bench fuzz |
    grep -E '\.(c|cc|cpp|h|hpp)$')
fi
if [ "$check" = 0 ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 20 -P "$(nproc)" "$clang_format" -i --style=file
  exit 0
fi
# One clang-format for all files: --dry-run -Werror reports the first
# unformatted place of each file as an error naming the file.
report=$("$clang_format" --style=file --dry-run -Werror --ferror-limit=1 "${files[@]}" 2>&1) && exit 0
unformatted=$(sed -n 's/^\([^: ]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ -z "$unformatted" ]; then echo "$report" >&2; exit 2; fi  # clang-format itself failed
echo "$unformatted"
echo "format.sh: the files above are not formatted; run scripts/format.sh" >&2
exit 1
