#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: once in a normal
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer, and in
# the Windows cross build under Wine.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/scripts/setup.sh"

export ASAN_OPTIONS="abort_on_error=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"

status=0
for variant in release sanitize; do
  flag=""
  [ "$variant" = sanitize ] && flag="--sanitize"
  echo "=== $variant build"
  bash "$top/scripts/build.sh" $flag
  echo "=== $variant tests"
  ctest --test-dir "$top/build/$variant" --output-on-failure -j2 --timeout 600 || status=1
done

# Windows: cross-built, run under Wine in the build folder's own prefix
# (made on first use). Its server is shut down afterwards, not left behind.
echo "=== windows build"
start=$SECONDS
bash "$top/scripts/build.sh" --windows
echo "=== windows build took $((SECONDS - start)) s"
echo "=== windows tests (under Wine)"
start=$SECONDS
ctest --test-dir "$top/build/windows" --output-on-failure -j2 --timeout 600 || status=1
echo "=== windows tests took $((SECONDS - start)) s"
WINEPREFIX="$top/build/windows/wineprefix" wineserver -k 2>/dev/null || true
exit $status
