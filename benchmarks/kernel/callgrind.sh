#!/usr/bin/env bash
# Instructions per frame of PluginCore::renderBuffer and of the floor loop,
# counted by callgrind.
#   benchmarks/kernel/callgrind.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$top/benchmarks/callgrind_common.sh"
dir="${1:-$top/build/release}"
program="$dir/benchmarks/kernel/kernel_benchmark"
[ -x "$program" ] || bash "$top/scripts/build.sh" --dir "$dir" kernel_benchmark >/dev/null

kernel=$(perUnit "$program" kernel 51200 153600)
floor=$(perUnit "$program" floor 51200 153600)
echo "kernel: $kernel instructions per stereo frame"
echo "floor: $floor instructions per stereo frame"
awk -v k="$kernel" -v f="$floor" 'BEGIN { printf "ratio kernel/floor: %.2f\n", k / f }'
