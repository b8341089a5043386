#!/usr/bin/env bash
# Batches: puzzles a second that talvo-generate makes of each kind at --jobs 1, 2, 4 and all
# cores (COUNT puzzles from seed 1, 120 unless given), then on two of the cores alone
# (taskset -c $TWO, 0,1 unless given), and files a second of the collection check, one talvo-solve --check run for
# all files against one run a file, with the answers compared (KINDS=no: the collection
# check alone). Each figure is the best of RUNS (3) runs' wall times. The puzzles are
# written to a fresh folder under TMPDIR; each file is synced to its disk as every save is,
# so a TMPDIR on tmpfs (/dev/shm) leaves the disk out of the figures.
# Usage: bench/batch.sh BUILD_DIR [COUNT] [FILE...]  (the files of the collection check:
# unless given, Nonny's published collection in bench/nonograms/nonny, then the published
# nonograms of bench/nonograms with the examples). The last column
# of the puzzles' tables is the CPU time (user and system) of the two runs compared: what
# the jobs cost beyond the work itself, whatever else the machine runs.
set -euo pipefail
build=${1:-build}
count=${2:-120}
shift $(( $# > 2 ? 2 : $# ))
runs=${RUNS:-3}
here=$(cd "$(dirname "$0")" && pwd)
gen="$build/tools/generate/talvo-generate"
solve="$build/tools/solve/talvo-solve"
cores=$(nproc)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

now() { date +%s.%N; }
best() {  # COMMAND...: the least wall time of $runs runs, in seconds, and that run's CPU time
  local least="" cpu=""
  for _ in $(seq "$runs"); do
    local wall user sys used
    read -r wall user sys < <( { TIMEFORMAT='%R %U %S'; time "$@" > /dev/null 2>&1; } 2>&1)
    used=$(awk "BEGIN{print $user + $sys}")
    if [[ -z $least ]] || awk "BEGIN{exit !($wall < $least)}"; then least=$wall cpu=$used; fi
  done
  echo "$least $cpu"
}
make_puzzles() {  # JOBS KIND ARGS...
  local jobs=$1 kind=$2 n=$count
  shift 2
  rm -rf "$tmp/out"
  $pin "$gen" "$kind" "$tmp/out" --count "$n" --seed 1 --jobs "$jobs" "$@"
}
pin=""
rate() { awk -v n="$1" -v s="$2" 'BEGIN{printf "%.0f", n / s}'; }

kind_row() {  # TITLE KIND ARGS...: puzzles a second at each number of jobs in $job_counts
  local title=$1 n=$count
  shift
  local cells="" first="" last=""
  for jobs in $job_counts; do
    local s cpu
    read -r s cpu < <(best make_puzzles "$jobs" "$@")
    [[ -z $first ]] && first=$s firstCpu=$cpu
    last=$s lastCpu=$cpu
    cells+=" $(rate "$n" "$s")/s ($(printf '%.2f' "$s") s) |"
  done
  echo "| $title ($n) |$cells $(awk "BEGIN{printf \"%.2f\", $last / $first}") | $firstCpu / $lastCpu |"
}
kinds() {
  kind_row "magic square 1, Nehéz" bv1 --level 3
  kind_row "magic square 2, 9 x 9, Közepes" bv2 --size 9
  kind_row "map 32 x 32, 100 areas, Nehéz" cns --size 32 --areas 100 --level 3
  kind_row "picture 30 x 30" grl --size 30
}
if [[ ${KINDS:-yes} == yes ]]; then
echo "| puzzles | --jobs 1 | --jobs 2 | --jobs 4 | --jobs $cores | $cores jobs / 1 job | CPU s, 1 / $cores jobs |"
echo "|---|---|---|---|---|---|---|"
job_counts="1 2 4 $cores"
kinds
echo
two=${TWO:-0,1}  # the two cores
echo "| puzzles, on two cores (taskset -c $two) | --jobs 1 | --jobs 2 | 2 jobs / 1 job | CPU s, 1 / 2 jobs |"
echo "|---|---|---|---|---|"
job_counts="1 2"
pin="taskset -c $two"
kinds
pin=""
fi

# The collection check: one talvo-solve --check run for all files against one run a file,
# on all cores (15 jobs, each separate run racing on every core), on three cores alone
# (taskset -c $THREE, 9-11 unless given: each separate run races on the three, the one run
# takes 3 jobs) and on one core (taskset -c $ONE, 9 unless given), and with --jobs 1 on all
# cores, where each check of the one run races as a separate run does.
three=${THREE:-9-11}
one=${ONE:-9}
one_by_one() { for f in "${files[@]}"; do $pin "$solve" "$f" --check; done; }
together() { $pin "$solve" --check "${files[@]}" "$@"; }
collection() {  # TITLE: the rows of one set of files, $files
  local title=$1
  # The same answers: each file's count from its own run against its line in the collection's.
  for f in "${files[@]}"; do
    echo "$f: solutions: $("$solve" "$f" --check | sed -n 's/^solutions: //p')"
  done > "$tmp/alone"
  together | sed -n 's/ seconds: .*//p' > "$tmp/together"
  if cmp -s "$tmp/alone" "$tmp/together"; then same=yes; else same=NO; fi
  local setting
  for setting in "all $cores cores:--jobs $cores:" "$three alone:--jobs 3:taskset -c $three" \
                 "$one alone:--jobs 1:taskset -c $one" "all cores, --jobs 1:--jobs 1:"; do
    local name=${setting%%:*} rest=${setting#*:}
    local jobs=${rest%%:*}
    pin=${rest#*:}
    local alone s
    read -r alone _ < <(best one_by_one)
    read -r s _ < <(best together $jobs)
    echo "| $title (${#files[@]} files) | $name | $(printf '%.3f' "$alone") | $(printf '%.3f' "$s") ($jobs) | $(rate ${#files[@]} "$s") | $(awk "BEGIN{printf \"%.2f\", $s / $alone}") | $same |"
  done
  pin=""
}
echo
echo "| collection check | cores | one run a file, s | one run for all, s | files a second | for all / a file | same answers |"
echo "|---|---|---|---|---|---|---|"
if (( $# > 0 )); then
  files=("$@")
  collection "the files given"
else
  files=("$here"/nonograms/nonny/*.non)
  collection "Nonny's puzzles"
  files=("$here"/nonograms/*.non "$here"/../examples/*.bv1 "$here"/../examples/*.bv2
         "$here"/../examples/*.cns "$here"/../examples/*.grl)
  collection "published nonograms and the examples"
fi
