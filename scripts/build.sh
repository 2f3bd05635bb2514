#!/usr/bin/env bash
# Configures and builds the project.
#   scripts/build.sh [--release | --sanitize | --tsan | --fuzz | --windows | --arm64] [--dir DIR] [TARGET...]
# Default folder: build/release (build/sanitize with --sanitize, build/tsan
# with --tsan: ThreadSanitizer; build/fuzz with --fuzz: clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer; build/windows with
# --windows: the 64-bit Windows cross build with MinGW-w64, whose tests run
# under Wine; build/arm64 with --arm64: 64-bit ARM Linux, cross-built with
# Debian's aarch64 compiler, whose tests run under qemu-user-static).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
variant=release
dir=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --release) variant=release ;;
    --sanitize) variant=sanitize ;;
    --tsan) variant=tsan ;;
    --fuzz) variant=fuzz ;;
    --windows) variant=windows ;;
    --arm64) variant=arm64 ;;
    --dir) dir="$2"; shift ;;
    *) targets+=("$1") ;;
  esac
  shift
done
[ -n "$dir" ] || dir="$top/build/$variant"
# ccache, when present, shares compiled objects between build folders and
# worktrees (paths below the folder above the checkout are made relative).
launcher=""
if command -v ccache >/dev/null 2>&1; then
  launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$top")}"
  export CCACHE_NOHASHDIR=1
fi
options="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVAN_SANITIZE=OFF -DBRISVAN_TSAN=OFF"
case "$variant" in
  sanitize) options="-DCMAKE_BUILD_TYPE=Debug -DBRISVAN_SANITIZE=ON -DBRISVAN_TSAN=OFF" ;;
  # Optimised: the threaded tests run long enough to find races only when
  # they run at a reasonable speed under the sanitizer.
  tsan) options="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRISVAN_SANITIZE=OFF -DBRISVAN_TSAN=ON -DBRISVAN_BENCHMARKS=OFF" ;;
  # Assertions on; the optimisation level comes from BRISVAN_FUZZ.
  fuzz) options="-DCMAKE_BUILD_TYPE=Debug -DBRISVAN_SANITIZE=OFF -DBRISVAN_TSAN=OFF -DBRISVAN_FUZZ=ON -DBRISVAN_BENCHMARKS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++" ;;
  # The Linux release build makes the editor's resources and is what the
  # Windows renders are compared against.
  windows) options="$options -DCMAKE_TOOLCHAIN_FILE=$top/cmake/toolchain-mingw64.cmake -DBRISVAN_BENCHMARKS=OFF
             -DBRISVAN_NATIVE_BUILD=$top/build/release" ;;
  arm64) options="$options -DCMAKE_TOOLCHAIN_FILE=$top/cmake/toolchain-aarch64.cmake -DBRISVAN_BENCHMARKS=OFF
             -DBRISVAN_NATIVE_BUILD=$top/build/release" ;;
esac
# The cross builds take the editor's resources from the native build,
# whose tools make them: that build must be configured.
if { [ "$variant" = windows ] || [ "$variant" = arm64 ]; } && [ ! -f "$top/build/release/build.ninja" ]; then
  bash "$top/scripts/build.sh" --release brisvan_editor_document
fi
cmake -S "$top" -B "$dir" -G Ninja $options -DBRISVAN_WERROR=ON $launcher >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" --target "${targets[@]}"
else
  cmake --build "$dir"
fi
