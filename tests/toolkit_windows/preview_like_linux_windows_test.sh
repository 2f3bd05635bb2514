#!/bin/sh
# The same UI-description templates drawn by the Linux uidesc-preview and by
# uidesc-preview.exe under Wine, compared with png-compare (under Wine too).
#   preview_like_linux_windows_test.sh WINE_RUN PREVIEW_EXE NATIVE_PREVIEW COMPARE_EXE WORK
#                                      DOCUMENT TEMPLATE SCALE [DOCUMENT TEMPLATE SCALE ...]
set -u
wine_run=$1 exe=$2 native=$3 compare=$4 work=$5
shift 5
if [ ! -x "$native" ]; then
  echo "no Linux uidesc-preview at $native to compare with: skipped"
  exit 77
fi
rm -rf "$work" && mkdir -p "$work" || exit 1
status=0
n=0
while [ $# -ge 3 ]; do
  document=$1 template=$2 scale=$3
  shift 3
  n=$((n + 1))
  linux="$work/$n-linux.png" windows="$work/$n-windows.png"
  echo "$(basename "$document") \"$template\" at scale $scale:"
  if ! "$native" "$document" "$template" "$linux" --scale "$scale"; then
    status=1; continue
  fi
  if ! "$wine_run" "$exe" "Z:$document" "$template" "Z:$windows" --scale "$scale"; then
    echo "  uidesc-preview.exe failed"; status=1; continue
  fi
  "$wine_run" "$compare" "Z:$linux" "Z:$windows" || status=1
done
exit $status
