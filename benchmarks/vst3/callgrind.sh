#!/usr/bin/env bash
# Instructions per 512-frame block of process() through the VST3 interface
# and of the kernel's renderBuffer alone, counted by callgrind; their
# difference is the shell's cost per block.
#   benchmarks/vst3/callgrind.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$top/benchmarks/callgrind_common.sh"
dir="${1:-$top/build/release}"
program="$dir/benchmarks/vst3/vst3_benchmark"
[ -x "$program" ] || bash "$top/scripts/build.sh" --dir "$dir" vst3_benchmark >/dev/null

vst3=$(perUnit "$program" vst3 100 300)
kernel=$(perUnit "$program" kernel 100 300)
echo "vst3: $vst3 instructions per block"
echo "kernel: $kernel instructions per block"
awk -v v="$vst3" -v k="$kernel" \
  'BEGIN { printf "shell overhead: %.0f instructions per block (%.2f%%)\n", v - k, 100 * (v - k) / k }'
