#!/usr/bin/env bash
# Measures Auto in the window against the same search headless, for every kind at several
# step intervals, the STOP latency, and runs the micro benchmarks.
# Usage: [RUNS=7] bench/run.sh BUILD_DIR (configured with -DTALVO_BUILD_BENCH=ON).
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

runs=${RUNS:-7}
cases=("nehez.bv1:hard magic square 1" "against.bv1:magic square 1 against backtracking"
       "empty8.bv2:empty 8 x 8 magic square 2"
       "dense280.cns:dense 32 x 32 map, 280 areas" "random25.grl:random 25 x 25 picture"
       "random100.grl:random 100 x 100 picture")
intervals=(5 100 10000)

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores; load before: $(cut -d' ' -f1-3 /proc/loadavg)"

# The seconds of one run.
seconds() { "$@" 2>/dev/null | sed -n 's/^seconds: //p'; }

# Interleaved: every round runs every case headless and at every interval in the window, so
# a change in the machine's load falls on all of them alike. Each figure is the minimum of
# its runs; the second table pairs each window run with the headless run of its round.
declare -A best
ratios="$tmp/ratios"
for ((r = 0; r < runs; ++r)); do
  for c in "${cases[@]}"; do
    f=${c%%:*}
    for mode in headless "${intervals[@]}"; do
      if [[ $mode == headless ]]; then
        s=$(seconds "$solve" "$tmp/$f")
      else
        s=$(seconds "$solve" "$tmp/$f" --window --interval "$mode")
      fi
      key="$f $mode"
      if [[ -z "${best[$key]:-}" ]] || awk "BEGIN{exit !($s < ${best[$key]})}"; then best[$key]=$s; fi
      if [[ $mode == headless ]]; then h=$s; else echo "$f $mode $(awk -v w="$s" -v h="$h" 'BEGIN{print w / h}')" >>"$ratios"; fi
    done
  done
done

echo "| case | steps | headless s | interval 5 | interval 100 | interval 10000 |"
echo "|---|---|---|---|---|---|"
for c in "${cases[@]}"; do
  f=${c%%:*}; name=${c#*:}
  steps=$("$solve" "$tmp/$f" | sed -n 's/^steps: //p')
  h=${best["$f headless"]}
  row="| $name | $steps | $h"
  for i in "${intervals[@]}"; do
    row+=" | $(awk -v w="${best["$f $i"]}" -v h="$h" 'BEGIN{printf "%.2f x", w / h}')"
  done
  echo "$row |"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg); $runs interleaved runs of each"
echo
# The median of each round's window time over the same round's headless time: one slow or
# lucky run moves it less than it moves a minimum.
median() { sort -g | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.3f x", m}'; }
echo "| case | interval 5, median of the rounds | interval 100 | interval 10000 |"
echo "|---|---|---|---|"
for c in "${cases[@]}"; do
  f=${c%%:*}; name=${c#*:}
  row="| $name"
  for i in "${intervals[@]}"; do
    row+=" | $(awk -v f="$f" -v i="$i" '$1 == f && $2 == i {print $3}' "$ratios" | median)"
  done
  echo "$row |"
done
echo
for i in 5 100 500000; do
  lat=(); paints=()
  for _ in 1 2 3 4 5; do
    out=$("$solve" "$tmp/empty9.bv2" --window --interval "$i" --stop-after-ms 300 2>/dev/null)
    lat+=("$(sed -n 's/^stop-latency-ms: //p' <<<"$out")")
    paints+=("$(sed -n 's/^paints: //p' <<<"$out")")
  done
  echo "STOP on an empty 9 x 9 magic square 2 at interval $i, five runs: ${lat[*]} ms from the" \
       "posted click to the search's return (${paints[*]} paints in the 300 ms)"
done
echo
TALVO_BENCH_CASES="$tmp" "$build/bench/talvo-bench" --benchmark_min_time=0.2 2>/dev/null
