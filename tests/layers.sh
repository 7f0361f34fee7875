#!/usr/bin/env bash
# The folders of src/ depend one way: each may include its own folder and the
# folders after it in this list, never one before it.
set -euo pipefail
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
exit $status
