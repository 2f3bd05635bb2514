#!/usr/bin/env bash
# Instructions per frame of PluginCore::renderBuffer and of the floor loop,
# counted by callgrind. Each case runs twice with different lengths so that
# start-up and set-up cancel out.
#   benchmarks/kernel/callgrind.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="${1:-$top/build/release}"
program="$dir/benchmarks/kernel/kernel_benchmark"
[ -x "$program" ] || bash "$top/scripts/build.sh" --dir "$dir" kernel_benchmark >/dev/null
short=51200
long=153600
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

instructions() {  # case frames
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$program" --run "$1" "$2" \
    >/dev/null 2>&1
  awk '/^summary:/ { print $2 }' "$work/out"
}

declare -A perFrame
for which in kernel floor; do
  a=$(instructions "$which" $short)
  b=$(instructions "$which" $long)
  perFrame[$which]=$(awk -v a="$a" -v b="$b" -v s=$short -v l=$long 'BEGIN { printf "%.1f", (b - a) / (l - s) }')
  echo "$which: ${perFrame[$which]} instructions per stereo frame"
done
awk -v k="${perFrame[kernel]}" -v f="${perFrame[floor]}" \
  'BEGIN { printf "ratio kernel/floor: %.2f\n", k / f }'
