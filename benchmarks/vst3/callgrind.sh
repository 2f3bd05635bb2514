#!/usr/bin/env bash
# Instructions per 512-frame block of process() through the VST3 interface
# and of the kernel's renderBuffer alone, counted by callgrind; their
# difference is the shell's cost per block. Each case runs twice with
# different lengths so that loading and set-up cancel out.
#   benchmarks/vst3/callgrind.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dir="${1:-$top/build/release}"
program="$dir/benchmarks/vst3/vst3_benchmark"
[ -x "$program" ] || bash "$top/scripts/build.sh" --dir "$dir" vst3_benchmark >/dev/null
short=100
long=300
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

instructions() {  # case blocks
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$program" --run "$1" "$2" \
    >/dev/null 2>&1
  awk '/^summary:/ { print $2 }' "$work/out"
}

declare -A perBlock
for which in vst3 kernel; do
  a=$(instructions "$which" $short)
  b=$(instructions "$which" $long)
  perBlock[$which]=$(awk -v a="$a" -v b="$b" -v s=$short -v l=$long 'BEGIN { printf "%.0f", (b - a) / (l - s) }')
  echo "$which: ${perBlock[$which]} instructions per block"
done
awk -v v="${perBlock[vst3]}" -v k="${perBlock[kernel]}" \
  'BEGIN { printf "shell overhead: %.0f instructions per block (%.2f%%)\n", v - k, 100 * (v - k) / k }'
