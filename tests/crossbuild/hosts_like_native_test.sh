#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The cross-built module, loaded by the cross-built vst3host under the
# emulator, against the native build's module and host: the same info, the
# same presets both ways, renders within float rounding (1e-6; the two C
# libraries may round a sine table differently) and, with the triangle
# sweep, whose table is exact arithmetic, bit for bit.
#   hosts_like_native_test.sh NATIVE_BUILD BUNDLE WORK EMULATOR... HOST
# Exits 77 (skipped) when there is no native release build to compare with.
set -euo pipefail
native="$1" bundle="$2" work="$3"
shift 3
cross_host=("$@")
native_host="$native/tools/vst3host/vst3host"
native_bundle="$native/BrisvanVThree.vst3"
if [ ! -x "$native_host" ] || [ ! -d "$native_bundle" ]; then
  echo "no native release build with vst3host and the bundle in $native: nothing to compare with"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# info: everything after the module's own path.
"${cross_host[@]}" info "$bundle" >"$work/cross-info.txt"
"$native_host" info "$native_bundle" >"$work/native-info.txt"
if ! diff <(tail -n +2 "$work/native-info.txt") <(tail -n +2 "$work/cross-info.txt") >"$work/info.diff"; then
  fail "info differs from the native build's:"
  head -n 20 "$work/info.diff"
fi

# state: a preset saved by either build loads alike in both.
settings=(--set "OffOn=SWITCH ON" --set Depth=35 --set "LFO Type=Tri" --set RateR=0.9 --set "InputChannel=Swap")
"${cross_host[@]}" state save "$bundle" "$work/cross.vstpreset" "${settings[@]}"
"$native_host" state save "$native_bundle" "$work/native.vstpreset" "${settings[@]}"
cmp -s "$work/cross.vstpreset" "$work/native.vstpreset" || fail "the saved presets differ"
for preset in cross native; do
  "${cross_host[@]}" state load "$bundle" "$work/$preset.vstpreset" >"$work/$preset-by-cross.txt"
  "$native_host" state load "$native_bundle" "$work/$preset.vstpreset" >"$work/$preset-by-native.txt"
  cmp -s "$work/$preset-by-cross.txt" "$work/$preset-by-native.txt" ||
    fail "the $preset build's preset loads differently: $(diff "$work/$preset-by-native.txt" "$work/$preset-by-cross.txt" | head -n 4)"
done
grep -q '"LFO Type" = Tri' "$work/native-by-cross.txt" || fail "the loaded preset lost its settings"

# render: the sine sweep within rounding, the triangle sweep exactly.
sox -V1 -n -r 48000 -c 2 -b 32 -e floating-point "$work/in.wav" synth 3 sine 220 sine 330 vol 0.5
# The strongest feedback and a long tail: the echoes die away into the range
# of subnormal numbers, which both builds flush to zero alike.
options=(--set "OffOn=SWITCH ON" --set Depth=80 --set Feedback=50 --set FeedbackR=-50 --ramp Rate=0.1@0,1.2@2
         --block-size 256 --tail 6 --quiet)
# The largest magnitude of a file, or of the difference of two, at the given
# gain (sox prints six decimals).
peak() {
  local gain="$1"
  shift
  sox -V1 "$@" -n vol "$gain" stat 2>&1 |
    awk '/^(Maximum|Minimum) amplitude/ { v = $3 < 0 ? -$3 : $3; if (v > m) m = v } END { printf "%.6f", m }'
}
for sweep in Sin Tri; do
  "$native_host" render "$native_bundle" "$work/in.wav" "$work/native-$sweep.wav" "${options[@]}" --set "LFO Type=$sweep"
  "${cross_host[@]}" render "$bundle" "$work/in.wav" "$work/cross-$sweep.wav" "${options[@]}" --set "LFO Type=$sweep"
  level="$(peak 1 "$work/native-$sweep.wav")"
  # A silent render would agree trivially.
  awk -v level="$level" 'BEGIN { exit !(level > 0.1) }' || fail "$sweep: the native render is silent (peak $level)"
  if [ "$sweep" = Tri ]; then
    if cmp -s "$work/native-$sweep.wav" "$work/cross-$sweep.wav"; then
      echo "$sweep: peak level $level, renders bit-identical"
    else
      fail "$sweep: the renders are not bit-identical (peak level $level)"
    fi
  else
    for what in -c -r -s; do
      [ "$(sox --i "$what" "$work/native-$sweep.wav")" = "$(sox --i "$what" "$work/cross-$sweep.wav")" ] ||
        fail "$sweep: the renders differ in shape (sox --i $what)"
    done
    difference="$(peak 1000 -m -v 1 "$work/native-$sweep.wav" -v -1 "$work/cross-$sweep.wav")"
    echo "$sweep: peak level $level, largest difference $difference/1000"
    awk -v difference="$difference" 'BEGIN { exit !(difference <= 0.001) }' ||
      fail "$sweep: the renders differ by more than 1e-6"
  fi
done
exit $((failures > 0))
