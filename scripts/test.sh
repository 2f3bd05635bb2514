#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: once in a normal
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer; the
# tests that use real threads (CTest label "threads") run once more under
# ThreadSanitizer; the fuzz targets (CTest label "fuzz") run their seed
# corpora and then fuzz for a short fixed time in a clang build; the Windows
# cross build's tests run under Wine, the 64-bit ARM cross build's under
# qemu-user-static.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$top/scripts/setup.sh"

export ASAN_OPTIONS="abort_on_error=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"

status=0
for variant in release sanitize; do
  echo "=== $variant build"
  bash "$top/scripts/build.sh" --$variant
  echo "=== $variant tests"
  ctest --test-dir "$top/build/$variant" --output-on-failure -j2 --timeout 600 || status=1
done

# The ThreadSanitizer build makes only the executables that hold tests
# labelled "threads", as the release build lists them (a test executable's
# name is its target's name).
release="$top/build/release"
mapfile -t threaded < <(ctest --test-dir "$release" -N -V -L threads |
  sed -n 's|^[0-9]*: Test command: \([^ ]*\).*|\1|p' | grep "^$release/" |
  xargs -r -n1 basename | sort -u)
if [ ${#threaded[@]} -gt 0 ]; then
  echo "=== tsan build: ${threaded[*]}"
  bash "$top/scripts/build.sh" --tsan "${threaded[@]}"
  echo "=== tsan tests"
  ctest --test-dir "$top/build/tsan" --output-on-failure -j2 --timeout 600 -L threads || status=1
fi

# The fuzzing build makes only the fuzz targets and what they load.
echo "=== fuzz build"
bash "$top/scripts/build.sh" --fuzz fuzz_targets
echo "=== fuzz tests"
ctest --test-dir "$top/build/fuzz" --output-on-failure -j2 --timeout 600 -L fuzz || status=1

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

# 64-bit ARM: cross-built, only the kernel's tests (the DSP with them), the
# module, vst3host, the LV2 bundle and what they need, run under
# qemu-user-static; the renders and the LV2 Turtle are compared with the
# release build's.
echo "=== arm64 build"
start=$SECONDS
bash "$top/scripts/build.sh" --arm64 cross_tests
echo "=== arm64 build took $((SECONDS - start)) s"
echo "=== arm64 tests (under qemu)"
start=$SECONDS
ctest --test-dir "$top/build/arm64" --output-on-failure -j2 --timeout 600 || status=1
echo "=== arm64 tests took $((SECONDS - start)) s"
exit $status
