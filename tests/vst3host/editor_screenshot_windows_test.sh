#!/bin/sh
# vst3host.exe editor under Wine, on a private X server: the module's editor
# opens in a Windows window and its screenshot matches the Linux build's
# (frame size, and pixels apart from text, through png-compare).
#   editor_screenshot_windows_test.sh WINE_RUN WINESERVER WINEPREFIX HOST_EXE BUNDLE NATIVE_BUILD COMPARE_EXE WORK
set -u
wine_run=$1 wineserver=$2 prefix=$3 exe=$4 bundle=$5 native=$6 compare=$7 work=$8
native_host="$native/tools/vst3host/vst3host"
if ! command -v Xvfb >/dev/null || [ ! -x "$native_host" ]; then
  echo "no Xvfb or no Linux vst3host at $native_host: skipped"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
# Wine's desktop process keeps the display it started with: the session
# starts and ends with this test (which runs alone).
WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'WINEPREFIX="$prefix" "$wineserver" -k 2>/dev/null; kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

status=0
BRISVAN_WINE_DISPLAY=1 "$wine_run" "$exe" editor "Z:$bundle" --screenshot "Z:$work/windows.png" || status=1
"$native_host" editor "$native/BrisvanVThree.vst3" --screenshot "$work/linux.png" || status=1
[ $status -eq 0 ] || exit 1
"$wine_run" "$compare" "Z:$work/linux.png" "Z:$work/windows.png"
