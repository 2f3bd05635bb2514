#!/usr/bin/env bash
# Configures and builds the project.
#   scripts/build.sh [--sanitize] [--dir DIR] [TARGET...]
# Default folder: build/release (build/sanitize with --sanitize).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
sanitize=OFF
dir=""
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize) sanitize=ON ;;
    --dir) dir="$2"; shift ;;
    *) targets+=("$1") ;;
  esac
  shift
done
if [ -z "$dir" ]; then
  if [ "$sanitize" = ON ]; then dir="$top/build/sanitize"; else dir="$top/build/release"; fi
fi
buildtype=RelWithDebInfo
[ "$sanitize" = ON ] && buildtype=Debug
cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=$buildtype \
      -DBRISVAN_SANITIZE=$sanitize -DBRISVAN_WERROR=ON >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$dir" --target "${targets[@]}"
else
  cmake --build "$dir"
fi
