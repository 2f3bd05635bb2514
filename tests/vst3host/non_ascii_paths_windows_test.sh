#!/usr/bin/env bash
# vst3host.exe under Wine with a bundle, a sound file and a preset in a
# folder whose name is not ASCII: everything loads, reads and writes.
#   non_ascii_paths_windows_test.sh WINE_RUN HOST_EXE BUNDLE WORK
set -euo pipefail
wine_run="$1" host_exe="$2" bundle="$3" work="$4/Brisvän ♪ Ελληνικά"
rm -rf "$4"
mkdir -p "$work"
cp -R "$bundle" "$work/"
installed="Z:$work/$(basename "$bundle")"
sox -V1 -n -r 48000 -c 2 -b 16 "$work/Eingang ü.wav" synth 0.5 sine 440 vol 0.5

"$wine_run" "$host_exe" info "$installed" > "$work/info.txt"
grep -q "BrisvanV0030" "$work/info.txt"
"$wine_run" "$host_exe" state save "$installed" "Z:$work/Zustand ß.vstpreset" --set "OffOn=SWITCH ON" --set Depth=80
"$wine_run" "$host_exe" render "$installed" "Z:$work/Eingang ü.wav" "Z:$work/Ausgang é.wav" \
  --state-in "Z:$work/Zustand ß.vstpreset" --quiet
[ "$(sox --i -c "$work/Ausgang é.wav")" = 2 ]
"$wine_run" "$host_exe" state load "$installed" "Z:$work/Zustand ß.vstpreset" | grep -q "Depth"
echo "loaded, rendered and stored through $work"
