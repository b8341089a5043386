#!/usr/bin/env bash
# Measures the solver's window path against its headless path and runs the micro
# benchmarks. Usage: bench/run.sh BUILD_DIR (configured with -DTALVO_BUILD_BENCH=ON).
set -euo pipefail
build=${1:-build-bench}
solve="$build/tools/solve/talvo-solve"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf '8\r\n' > "$tmp/empty8.bv2"
for _ in 1 2 3 4 5 6 7 8; do printf '........\r\n' >> "$tmp/empty8.bv2"; done

# Best of three, in seconds.
best() {
  local b=""
  for _ in 1 2 3; do
    s=$("$@" 2>/dev/null | sed -n 's/^seconds: //p')
    if [[ -z "$b" ]] || awk "BEGIN{exit !($s < $b)}"; then b=$s; fi
  done
  echo "$b"
}

head=$(best "$solve" "$tmp/empty8.bv2")
w500k=$(best "$solve" "$tmp/empty8.bv2" --window --interval 500000)
w100=$(best "$solve" "$tmp/empty8.bv2" --window --interval 100)
steps=$("$solve" "$tmp/empty8.bv2" | sed -n 's/^steps: //p')
latency=$("$solve" "$tmp/empty8.bv2" --window --interval 500000 --stop-after-ms 300 2>/dev/null |
          sed -n 's/^stop-latency-ms: //p')

echo "Empty 8x8 magic square 2, $steps steps:"; echo
awk -v h="$head" -v a="$w500k" -v b="$w100" -v n="$steps" -v l="$latency" 'BEGIN {
  printf "| path | seconds | ratio to headless |\n|---|---|---|\n"
  printf "| headless | %.3f | 1.00 (%.1f million steps a second) |\n", h, n / h / 1e6
  printf "| window, 500000 lépésenként | %.3f | %.2f |\n", a, a / h
  printf "| window, 100 lépésenként | %.3f | %.2f |\n", b, b / h
  printf "| STOP after 300 ms: stop-latency-ms | %s | |\n", l
}'
echo
"$build/bench/talvo-bench" --benchmark_min_time=0.2 2>/dev/null
