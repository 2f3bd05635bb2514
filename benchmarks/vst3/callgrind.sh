#!/usr/bin/env bash
# Instructions per block of process() through the VST3 interface and of the
# kernel's renderBuffer alone, at 512-, 64- and 32-frame blocks, counted by
# callgrind; their difference is the shell's cost per block.
#   benchmarks/vst3/callgrind.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$top/benchmarks/callgrind_common.sh"
dir="${1:-$top/build/release}"
program="$dir/benchmarks/vst3/vst3_benchmark"
[ -x "$program" ] || bash "$top/scripts/build.sh" --dir "$dir" vst3_benchmark >/dev/null

for frames in 512 64 32; do
  # The same number of frames at either block size.
  short=$((51200 / frames))
  long=$((153600 / frames))
  vst3=$(perUnit "$program" "vst3" "$short" "$long" "$frames")
  kernel=$(perUnit "$program" "kernel" "$short" "$long" "$frames")
  awk -v v="$vst3" -v k="$kernel" -v n="$frames" 'BEGIN {
    printf "%d-frame blocks: vst3 %.1f, kernel %.1f instructions per block (%.1f, %.1f per frame)\n", n, v, k, v / n, k / n
    printf "%d-frame blocks: shell %.0f instructions per block, %.2f%% of process()\n", n, v - k, 100 * (v - k) / v
  }'
done
