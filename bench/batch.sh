#!/usr/bin/env bash
# Throughput of the whole sudoku-batch run (reading, closing, writing) on
# the 17-clue file repeated REPEATS times: one thread, then the default
# (every core), the best of 3 runs each, with the output to /dev/null.
# Then each road to the two rules' end on one thread (--road), pinned to
# one core: its instructions a puzzle over the 17-clue file by callgrind
# (start-up, reading and writing included), and its time a puzzle on the
# repeated file, the roads in turn for ROUNDS rounds, the median of each.
#   bench/batch.sh [BATCH] [PUZZLES] [REPEATS] [ROUNDS]
set -euo pipefail
# shellcheck source=bench/commun.sh
. "$(dirname "$0")/commun.sh" "${2:-}"
batch=$(realpath "${1:-$here/build/default/sudoku-batch}")
repeats=${3:-20}
rounds=${4:-7}
for ((k = 0; k < repeats; k++)); do cat "$puzzles"; done >"$scratch/in.txt"
lines=$(wc -l <"$scratch/in.txt")
cores=$(nproc)

elapsed() {  # prints the wall time of the command "$@" run on the repeated file, in ns
  start=$(date +%s%N)
  "$@" "$scratch/in.txt" >/dev/null
  end=$(date +%s%N)
  echo $((end - start))
}

best() {  # prints the best wall time of 3 runs of sudoku-batch with options "$@", in ns
  for _ in 1 2 3; do elapsed "$batch" "$@"; done | sort -n | head -1
}

one=$(best -j1)
all=$(best)
awk -v n="$lines" -v one="$((one / 1000))e-6" -v all="$((all / 1000))e-6" -v c="$cores" 'BEGIN {
  printf "%d puzzles\n", n
  printf "-j1:   %.2f s  %8.0f puzzles/s  %.2f us per puzzle\n", one, n / one, 1e6 * one / n
  printf "default (%d cores): %.2f s  %8.0f puzzles/s  %.1f x one thread, %.2f x cores\n", c, all, n / all, one / all, one / all / c
}'

roads=(lanes fast sweeps)
"$batch" --road=lanes </dev/null 2>/dev/null || roads=(fast sweeps)
core=$(($(nproc) - 1))
puzzles17=$(wc -l <"$puzzles")
for road in "${roads[@]}"; do
  if command -v valgrind >/dev/null; then
    count=$(valgrind --tool=callgrind --callgrind-out-file="$scratch/cg.out" "$batch" -j1 \
      --road="$road" "$puzzles" 2>&1 >/dev/null | sed -n 's/.*Collected : //p')
    echo "$road $((count / puzzles17))" >>"$scratch/instructions"
  fi
done
for ((r = 0; r < rounds; r++)); do
  for road in "${roads[@]}"; do
    echo "$road $(elapsed taskset -c "$core" "$batch" -j1 --road="$road")"
  done
done >"$scratch/times"
for road in "${roads[@]}"; do
  instructions=$(awk -v r="$road" '$1 == r { print $2 }' "$scratch/instructions" 2>/dev/null || true)
  awk -v r="$road" '$1 == r { print $2 }' "$scratch/times" | sort -n | awk -v r="$road" \
    -v n="$lines" -v i="${instructions:-?}" '{ t[NR] = $1 } END {
      printf "--road=%-7s %6s instructions a puzzle  %.3f us a puzzle (median of %d, %.3f to %.3f)\n",
        r, i, t[int((NR + 1) / 2)] / n / 1000, NR, t[1] / n / 1000, t[NR] / n / 1000 }'
done
