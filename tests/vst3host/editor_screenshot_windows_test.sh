#!/bin/sh
# vst3host.exe editor under Wine, on a private X server: the module's editor
# opens in a Windows window and its screenshot matches the Linux build's
# (frame size, and pixels apart from text, through png-compare); at content
# scale 2 it opens at twice the size and shows the double-resolution art.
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
Xvfb -displayfd 3 -screen 0 1600x1500x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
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
# The Rate knob (id 1) at 0 shows the first frame of its film strip; at
# (220, 97) points, 96 x 96, of which its group hides the last three rows.
# At content scale 2 that is the double-resolution strip, pixel for pixel.
# (Both windows open before any program without a display starts Wine's
# desktop process anew.)
BRISVAN_WINE_DISPLAY=1 "$wine_run" "$exe" editor "Z:$bundle" --content-scale 2 --set-normalized 1=0 \
  --screenshot "Z:$work/windows-2x.png" 2>"$work/windows-2x.log" || status=1
cat "$work/windows-2x.log"
"$native_host" editor "$native/BrisvanVThree.vst3" --screenshot "$work/linux.png" || status=1
[ $status -eq 0 ] || exit 1
"$wine_run" "$compare" "Z:$work/linux.png" "Z:$work/windows.png" || status=1
grep -q "at 1482 x 1400" "$work/windows-2x.log" || { echo "not opened at 1482 x 1400"; status=1; }
"$wine_run" "$compare" --part 440,194,192,186 "Z:$work/windows-2x.png" \
  "Z:$native/project_source/resources/artwork/Silver_for_Pedals@2x.png" 8 99 || status=1
exit $status
