#!/usr/bin/env bash
# The time to make one puzzle, as the median over N seeds (one thread), beside the portable
# puzzle collection (Debian's sgt-puzzles: sgt-solo, sgt-map, sgt-pattern) where it makes
# the same kind and size. The peer is only measured when it is installed; it is no
# dependency. A peer's time is the median wall time of a process making one puzzle (its
# start-up included), cut off after PEER_LIMIT seconds.
# Usage: bench/generate.sh BUILD_DIR [N]
set -euo pipefail
build=${1:-build}
n=${2:-11}
limit=${PEER_LIMIT:-120}
gen="$build/tools/generate/talvo-generate"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

median() { sort -g | awk '{v[NR]=$1} END{if (NR) printf "%.4f", v[int((NR+1)/2)]}'; }

ours() {  # KIND ARGS...: the median of the puzzles' "seconds:" lines
  local kind=$1; shift
  rm -rf "$tmp/out"
  "$gen" "$kind" "$tmp/out" --count "$n" --seed 1 --jobs 1 "$@" | sed -n 's/^seconds: //p' | median
}

peer() {  # PROGRAM PARAMS [LIMIT]: median wall time of one puzzle, or "> limit"
  local program=/usr/games/$1 limit=${3:-$limit}
  [[ -x $program ]] || { echo "not installed"; return; }
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    if ! timeout "$limit" "$program" --generate 1 "$2" > /dev/null; then
      echo "> $limit"; return
    fi
    end=$(date +%s.%N)
    times+=("$(awk "BEGIN{print $end - $start}")")
  done
  printf '%s\n' "${times[@]}" | median
}

echo "| puzzle | talvo-generate s | peer | peer s |"
echo "|---|---|---|---|"
row() { echo "| $1 | $2 | $3 | $4 |"; }
row "magic square 1, Nehéz" "$(ours bv1 --level 3)" "sgt-solo 3x3du (unreasonable)" "$(peer sgt-solo 3x3du)"
row "magic square 1, Közepes" "$(ours bv1 --level 2)" "sgt-solo 3x3di (intermediate)" "$(peer sgt-solo 3x3di)"
row "magic square 2, 9 x 9, Nehéz" "$(ours bv2 --size 9 --level 3)" "none" ""
row "magic square 2, 9 x 9, Közepes" "$(ours bv2 --size 9 --level 2)" "none" ""
row "map 32 x 32, 100 areas, Nehéz" "$(ours cns --size 32 --areas 100 --level 3)" "sgt-map 32x32n100dh (hard)" "$(peer sgt-map 32x32n100dh)"
row "map 32 x 32, 100 areas, Könnyű" "$(ours cns --size 32 --areas 100 --level 1)" "sgt-map 32x32n100de (easy)" "$(peer sgt-map 32x32n100de)"
row "picture 30 x 30, line by line" "$(ours grl --size 30)" "sgt-pattern 30x30" "$(peer sgt-pattern 30x30)"
row "picture 50 x 50, line by line" "$(ours grl --size 50)" "sgt-pattern 50x50" "$(peer sgt-pattern 50x50)"
row "picture 100 x 100, line by line" "$(ours grl --size 100)" "sgt-pattern 100x100" "$(peer sgt-pattern 100x100 10)"
row "picture 30 x 30, needs search" "$(ours grl --size 30 --level 3)" "none" ""
row "picture 50 x 50, needs search" "$(ours grl --size 50 --level 3)" "none" ""
