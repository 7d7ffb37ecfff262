#!/usr/bin/env bash
# No build tree that the README or the scripts name lies inside another:
# CMake writes a tree's sub-folders after the sources' (bench, fuzz,
# tests, ...), and two builds in one folder overwrite each other's files.
set -euo pipefail
source_dir="$1"
mapfile -t trees < <(
  {
    grep -oE -- '-B [^ ]+' "$source_dir/README.md" | cut -c4-
    grep -ohE '\$root/build[A-Za-z0-9_./-]*' "$source_dir"/scripts/* | sed 's|^\$root/||'
  } | sed 's|/$||' | sort -u)
if [ "${#trees[@]}" -lt 6 ]; then
  echo "found only these trees: ${trees[*]}"
  exit 1
fi
status=0
for outer in "${trees[@]}"; do
  for inner in "${trees[@]}"; do
    if [[ "$inner" == "$outer"/* ]]; then
      echo "the tree $inner lies inside the tree $outer"
      status=1
    fi
  done
done
[ "$status" -eq 0 ] && echo "PASS: ${trees[*]}"
exit "$status"
