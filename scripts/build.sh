#!/usr/bin/env bash
# Configures and builds the project.
#   scripts/build.sh [--sanitize | --windows] [--dir DIR] [TARGET...]
# Default folder: build/release (build/sanitize with --sanitize,
# build/windows with --windows: the 64-bit Windows cross build with MinGW-w64,
# whose tests run under Wine).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitize=OFF
windows=OFF
dir=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=ON ;;
    --windows) windows=ON ;;
    --dir) dir="$2"; shift ;;
    *) targets+=("$1") ;;
  esac
  shift
done
if [ -z "$dir" ]; then
  if [ "$sanitize" = ON ]; then dir="$top/build/sanitize"
  elif [ "$windows" = ON ]; then dir="$top/build/windows"
  else dir="$top/build/release"; fi
fi
# ccache, when present, shares compiled objects between build folders and
# worktrees (paths below the folder above the checkout are made relative).
launcher=""
if command -v ccache >/dev/null 2>&1; then
  launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache"
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$top")}"
  export CCACHE_NOHASHDIR=1
fi
buildtype=RelWithDebInfo
[ "$sanitize" = ON ] && buildtype=Debug
platform=""
if [ "$windows" = ON ]; then
  # The Linux release build, when there, is what the Windows renders are
  # compared against.
  platform="-DCMAKE_TOOLCHAIN_FILE=$top/cmake/toolchain-mingw64.cmake -DBRISVAN_BENCHMARKS=OFF
            -DBRISVAN_NATIVE_BUILD=$top/build/release"
fi
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=$buildtype \
      -DBRISVAN_SANITIZE=$sanitize -DBRISVAN_WERROR=ON $launcher $platform >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" --target "${targets[@]}"
else
  cmake --build "$dir"
fi
