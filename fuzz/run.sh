#!/usr/bin/env bash
# Runs each fuzz target for SECONDS (default 60) from the seed corpus, in a
# scratch copy so that the repo's corpus stays as committed. Fails on any
# crash, leak, undefined behaviour, time-out or broken invariant.
#   fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$(cd "${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for target in programme fermeture lignes reception; do
  mkdir -p "$scratch/$target"
  cp "$here/corpus/$target/"* "$scratch/$target/"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -print_final_stats=1)
  if [ -f "$here/$target.dict" ]; then options+=(-dict="$here/$target.dict"); fi
  status=0
  (cd "$scratch" && "$build/fuzz/${target}_fuzz" "${options[@]}" "$scratch/$target") \
    >"$scratch/$target.log" 2>&1 || status=$?
  echo "== $target: $(grep -E '^Done [0-9]+ runs' "$scratch/$target.log" || echo 'no summary')"
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$scratch/$target.log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$scratch/$target.log"
    echo "fuzz target $target failed (status $status)" >&2
    exit 1
  fi
done
