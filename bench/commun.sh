# The prologue of the benchmark scripts, sourced by them: the checkout in
# $here, a scratch folder in $scratch removed at the end, and the 17-clue
# puzzles in $puzzles, the file given or unpacked from the checkout's.
#   . "$(dirname "$0")/commun.sh" [PUZZLES]
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
puzzles=${1:-$scratch/puzzles17.txt}
[ -n "${1:-}" ] || gzip -dc "$here/data/puzzles17.txt.gz" >"$puzzles"
