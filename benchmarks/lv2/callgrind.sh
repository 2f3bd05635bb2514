#!/usr/bin/env bash
# Instructions per frame of run() through the LV2 plug-in (lilv), of
# process() through the VST3 module and of the kernel's renderBuffer alone,
# stereo at 48 kHz with the chorus on, in one run at 512- and 32-frame blocks,
# counted by callgrind.
#   benchmarks/lv2/callgrind.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$top/benchmarks/callgrind_common.sh"
dir="${1:-$top/build/release}"
lv2="$dir/benchmarks/lv2/lv2_benchmark"
vst3="$dir/benchmarks/vst3/vst3_benchmark"
[ -x "$lv2" ] && [ -x "$vst3" ] || bash "$top/scripts/build.sh" --dir "$dir" lv2_benchmark vst3_benchmark >/dev/null

for frames in 512 32; do
  # The same number of frames at either block size.
  short=$((51200 / frames))
  long=$((153600 / frames))
  l=$(perUnit "$lv2" "lv2" "$short" "$long" "$frames")
  v=$(perUnit "$vst3" "vst3" "$short" "$long" "$frames")
  k=$(perUnit "$vst3" "kernel" "$short" "$long" "$frames")
  awk -v l="$l" -v v="$v" -v k="$k" -v n="$frames" 'BEGIN {
    printf "%d-frame blocks, instructions per frame: lv2 %.2f, vst3 %.2f, kernel %.2f\n", n, l / n, v / n, k / n
    printf "%d-frame blocks: lv2/vst3 %.4f (%+.2f%%); shells per block: lv2 %.0f, vst3 %.0f\n", n, l / v, 100 * (l - v) / v, l - k, v - k
  }'
done
