#!/usr/bin/env bash
# Instructions of whole runs of the program, counted by callgrind (the same
# count every time for the same binary and input, unlike wall time): the
# bundled examples, then a sample of 17-clue puzzles with its median.
#   bench/callgrind.sh [PROGRAM] [PUZZLES] [SAMPLE]
set -euo pipefail
# shellcheck source=bench/commun.sh
. "$(dirname "$0")/commun.sh" "${2:-}"
program=$(realpath "${1:-$here/build/default/sudoku}")
sample=${3:-25}

instructions() {  # runs the program in folder $1, prints its instruction count
  (cd "$1" && valgrind --tool=callgrind --callgrind-out-file="$scratch/cg.out" "$program" \
     2>&1 >/dev/null | sed -n 's/.*Collected : //p')
}

for example in "$here"/examples/*/; do
  printf '%-24s %s\n' "$(basename "$example")" "$(instructions "$example")"
done

total=$(wc -l <"$puzzles")
mkdir -p "$scratch/run"
for ((k = 0; k < sample; k++)); do
  line=$((1 + k * total / sample))
  sed -n "${line}p" "$puzzles" |
    awk '{ for (i = 0; i < 81; i++) { v = substr($0, i + 1, 1); if (v != "0") print int(i / 9), i % 9, v } }' \
      >"$scratch/run/sudoku_test6.txt"
  instructions "$scratch/run"
done | sort -n | awk -v n="$sample" '
  { v[NR] = $1 }
  END { printf "17-clue sample of %d: min %d  median %d  max %d\n", n, v[1], v[int((n + 1) / 2)], v[n] }'
