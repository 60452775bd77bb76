#!/usr/bin/env bash
# Throughput of the whole sudoku-batch run (reading, closing, writing) on
# the 17-clue file repeated REPEATS times: one thread, then the default
# (every core), the best of 3 runs each, with the output to /dev/null.
#   bench/batch.sh [BATCH] [PUZZLES] [REPEATS]
set -euo pipefail
# shellcheck source=bench/commun.sh
. "$(dirname "$0")/commun.sh" "${2:-}"
batch=$(realpath "${1:-$here/build/default/sudoku-batch}")
repeats=${3:-20}
for ((k = 0; k < repeats; k++)); do cat "$puzzles"; done >"$scratch/in.txt"
lines=$(wc -l <"$scratch/in.txt")
cores=$(nproc)

best() {  # prints the best wall time of 3 runs of sudoku-batch with options "$@", in ns
  for _ in 1 2 3; do
    start=$(date +%s%N)
    "$batch" "$@" "$scratch/in.txt" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
  done | sort -n | head -1
}

one=$(best -j1)
all=$(best)
awk -v n="$lines" -v one="$((one / 1000))e-6" -v all="$((all / 1000))e-6" -v c="$cores" 'BEGIN {
  printf "%d puzzles\n", n
  printf "-j1:   %.2f s  %8.0f puzzles/s  %.2f us per puzzle\n", one, n / one, 1e6 * one / n
  printf "default (%d cores): %.2f s  %8.0f puzzles/s  %.1f x one thread, %.2f x cores\n", c, all, n / all, one / all, one / all / c
}'
