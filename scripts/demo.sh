#!/usr/bin/env bash
# The plug-in's main job in one command: installs what is needed, builds the
# release, installs the bundle into ~/.vst3, makes a short guitar-like demo
# input with sox, and renders it dry and with the chorus on through the
# installed bundle, with a spectrogram of each beside it.
#   bash scripts/demo.sh
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build/release"
out="$top/out/demo"
bundle_name="BrisvanVThree.vst3"
installed="$HOME/.vst3/$bundle_name"

say() { echo "demo: $*"; }
fail() { echo "demo: error: $*" >&2; exit 1; }

say "installing the packages the project needs"
bash "$top/scripts/setup.sh"

say "building the release"
bash "$top/scripts/build.sh" vst3host
if ! ninja -C "$build" -t targets all 2>/dev/null | grep -q '^BrisvanVThree:'; then
  fail "this checkout does not build the plug-in bundle (target BrisvanVThree) yet"
fi
bash "$top/scripts/build.sh" BrisvanVThree
[ -f "$build/$bundle_name/Contents/x86_64-linux/BrisvanVThree.so" ] ||
  fail "the build made no $bundle_name bundle"

say "installing $bundle_name into $HOME/.vst3"
mkdir -p "$HOME/.vst3"
rm -rf "$installed"
cp -R "$build/$bundle_name" "$installed"

host="$build/tools/vst3host/vst3host"
mkdir -p "$out"
input="$out/input.wav"
dry="$out/dry.wav"
wet="$out/chorus.wav"

# Four strummed chords (E, A, B, E), one plucked string per channel, each
# string a little later than the one before, mixed to stereo with the low
# strings a little to the left and the high ones a little to the right.
say "making the demo input"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
chord() { # name length semitones-from-A4...
  local name="$1" length="$2"
  shift 2
  local notes=()
  for n in "$@"; do notes+=(pluck "%$n"); done
  sox -V1 -r 48000 -c 6 -n -b 24 -c 2 "$tmp/$name.wav" synth "$length" "${notes[@]}" \
    delay 0 0.018 0.036 0.054 0.072 0.09 \
    remix 1v0.30,2v0.27,3v0.22,4v0.14,5v0.10,6v0.07 1v0.07,2v0.10,3v0.14,4v0.22,5v0.27,6v0.30 \
    fade 0 "$length" 0.25
}
chord 1 1.3 -29 -22 -17 -13 -10 -5
chord 2 1.3 -24 -17 -12 -8 -5 0
chord 3 1.3 -22 -15 -10 -6 -3 2
chord 4 2.2 -29 -22 -17 -13 -10 -5
sox -V1 "$tmp/1.wav" "$tmp/2.wav" "$tmp/3.wav" "$tmp/4.wav" "$input" norm -3

say "rendering dry (\"OffOn\" off, the default) through $installed"
"$host" render "$installed" "$input" "$dry"
say "rendering with the chorus on"
"$host" render "$installed" "$input" "$wet" --set "OffOn=SWITCH ON"

say "drawing spectrograms"
sox -V1 "$dry" -n spectrogram -t "Brisvan demo: dry" -o "$out/dry.png"
sox -V1 "$wet" -n spectrogram -t "Brisvan demo: chorus on" -o "$out/chorus.png"

say "done; the results are in $out:"
say "  input      $input"
say "  dry        $dry  (spectrogram $out/dry.png)"
say "  chorus on  $wet  (spectrogram $out/chorus.png)"
say "  plug-in    $installed"
