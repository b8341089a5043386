#!/usr/bin/env bash
# Measures Auto in the window against the same search headless, for every kind at several
# step intervals, the STOP latency, and runs the micro benchmarks.
# Usage: bench/run.sh BUILD_DIR (configured with -DTALVO_BUILD_BENCH=ON).
set -euo pipefail
build=${1:-build}
solve="$build/tools/solve/talvo-solve"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$(dirname "$0")/make_cases.py" "$tmp"
python3 "$(dirname "$0")/non2grl.py" "$tmp/nonograms" "$(dirname "$0")"/nonograms/*.non
python3 "$(dirname "$0")/make_pictures.py" "$tmp/pictures"
cp "$(dirname "$0")/../examples/nehez.bv1" "$tmp/"

# Best of three, in seconds.
best() {
  local b=""
  for _ in 1 2 3; do
    s=$("$@" 2>/dev/null | sed -n 's/^seconds: //p')
    if [[ -z "$b" ]] || awk "BEGIN{exit !($s < $b)}"; then b=$s; fi
  done
  echo "$b"
}

echo "| case | steps | headless s | interval 5 | interval 100 | interval 10000 |"
echo "|---|---|---|---|---|---|"
for c in "nehez.bv1:hard magic square 1" "empty8.bv2:empty 8 x 8 magic square 2" \
         "dense280.cns:dense 32 x 32 map, 280 areas" "random25.grl:random 25 x 25 picture" \
         "random100.grl:random 100 x 100 picture"; do
  f=${c%%:*}; name=${c#*:}
  steps=$("$solve" "$tmp/$f" | sed -n 's/^steps: //p')
  h=$(best "$solve" "$tmp/$f")
  row="| $name | $steps | $h"
  for i in 5 100 10000; do
    w=$(best "$solve" "$tmp/$f" --window --interval "$i")
    row+=" | $(awk -v w="$w" -v h="$h" 'BEGIN{printf "%.2f x", w / h}')"
  done
  echo "$row |"
done
echo
for i in 100 500000; do
  out=$("$solve" "$tmp/empty9.bv2" --window --interval "$i" --stop-after-ms 300 2>/dev/null)
  echo "STOP on an empty 9 x 9 magic square 2 at interval $i:" \
       "$(sed -n 's/^stop-latency-ms: //p' <<<"$out") ms from the posted click to the search's" \
       "return ($(sed -n 's/^paints: //p' <<<"$out") paints)"
done
echo
TALVO_BENCH_CASES="$tmp" "$build/bench/talvo-bench" --benchmark_min_time=0.2 2>/dev/null
