#!/usr/bin/env bash
# One render of the plug-in, by vst3host on Linux and by vst3host.exe under
# Wine: the two outputs must agree within float rounding (1e-6; the two C
# libraries may round a sine table differently).
#   render_like_linux_windows_test.sh WINE_RUN HOST_EXE BUNDLE NATIVE_BUILD WORK
# Exits 77 (skipped) when there is no Linux release build to compare with.
set -euo pipefail
wine_run="$1" host_exe="$2" bundle="$3" native="$4" work="$5"
native_host="$native/tools/vst3host/vst3host"
native_bundle="$native/BrisvanVThree.vst3"
if [ ! -x "$native_host" ] || [ ! -d "$native_bundle" ]; then
  echo "no Linux release build with vst3host and the bundle in $native: nothing to compare with"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
sox -V1 -n -r 48000 -c 2 -b 32 -e floating-point "$work/in.wav" synth 3 sine 220 sine 330 vol 0.5
options=(--set "OffOn=SWITCH ON" --set Depth=80 --ramp Rate=0.1@0,1.2@2 --block-size 256 --tail 0.5 --quiet)
"$native_host" render "$native_bundle" "$work/in.wav" "$work/linux.wav" "${options[@]}"
"$wine_run" "$host_exe" render "Z:$bundle" "Z:$work/in.wav" "Z:$work/windows.wav" "${options[@]}"

for what in -c -r -s; do
  linux="$(sox --i "$what" "$work/linux.wav")"
  windows="$(sox --i "$what" "$work/windows.wav")"
  if [ "$linux" != "$windows" ]; then
    echo "the renders differ in shape (sox --i $what): Linux $linux, Windows $windows"
    exit 1
  fi
done
# The largest magnitude of a file, or of the difference of two, at the given
# gain (sox prints six decimals).
peak() {
  local gain="$1"
  shift
  sox -V1 "$@" -n vol "$gain" stat 2>&1 |
    awk '/^(Maximum|Minimum) amplitude/ { v = $3 < 0 ? -$3 : $3; if (v > m) m = v } END { printf "%.6f", m }'
}
level="$(peak 1 "$work/linux.wav")"
difference="$(peak 1000 -m -v 1 "$work/linux.wav" -v -1 "$work/windows.wav")"
echo "peak level $level, largest difference $difference/1000"
# A silent render would agree trivially.
awk -v level="$level" -v difference="$difference" 'BEGIN { exit !(level > 0.1 && difference <= 0.001) }'
