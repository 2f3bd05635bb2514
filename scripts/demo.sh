#!/usr/bin/env bash
# The plug-in's main job in one command: installs what is needed, builds the
# release, installs the bundles into ~/.vst3 and ~/.lv2, the preset library
# and the command-line tools into ~/.local/bin, then renders sounds a
# listener judges a chorus by (a pad and plucked chords, dry, with the chorus
# on and wide, and through three presets of the library; the pad once more
# through the LV2 plug-in) and draws three pictures: the pitch sweeps the
# chorus adds to a steady sawtooth, the delay time of both chorus units over
# a few seconds, and that of every preset.
#   bash scripts/demo.sh          results in out/demo/
#   bash scripts/demo.sh --docs   also refreshes the pictures, the
#                                 parameter reference and the preset
#                                 library's page in docs/
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build/release"
out="$top/out/demo"
docs=false
[ "${1:-}" = "--docs" ] && docs=true

say() { echo "demo: $*"; }
fail() { echo "demo: error: $*" >&2; exit 1; }

bash "$top/scripts/setup.sh"

say "building the plug-in and the tools (build/release)"
bash "$top/scripts/build.sh" BrisvanVThree brisvan_lv2 vst3host uidesc-preview chorus-sweep preset-library brisvan_vst3_presets
[ -f "$build/BrisvanVThree.vst3/Contents/x86_64-linux/BrisvanVThree.so" ] ||
  fail "the build made no BrisvanVThree.vst3 bundle"
[ -f "$build/Brisvan.lv2/brisvan.so" ] || fail "the build made no Brisvan.lv2 bundle"

cmake --install "$build" --prefix "$HOME/.local" >/dev/null
bin="$HOME/.local/bin"
vst3dir="$(sed -n 's/^BRISVAN_VST3_INSTALL_DIR:PATH=//p' "$build/CMakeCache.txt")"
bundle="$vst3dir/BrisvanVThree.vst3"
presetdir="$(sed -n 's/^BRISVAN_VST3_PRESET_INSTALL_DIR:PATH=//p' "$build/CMakeCache.txt")"
lv2dir="$(sed -n 's/^BRISVAN_LV2_INSTALL_DIR:PATH=//p' "$build/CMakeCache.txt")"
say "installed the plug-in: $bundle"
say "               and:    $lv2dir/Brisvan.lv2 (LV2)"
say "installed its presets: $presetdir"
say "installed the tools:   $bin/vst3host, $bin/uidesc-preview"
case ":$PATH:" in
  *":$bin:"*) ;;
  *) say "note: $bin is not on your PATH; to run the tools by name, type"
     say "        export PATH=\"$bin:\$PATH\""
     say "      (and add that line to ~/.bashrc to keep it)" ;;
esac
host="$bin/vst3host"

rm -rf "$out"  # only this run's results
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# --- Inputs (made with sox) -------------------------------------------------
say "making the inputs"
# Four strummed chords (E, A, B, E), one plucked string per channel, each
# string a little later than the one before, mixed to stereo with the low
# strings a little to the left and the high ones a little to the right.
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
sox -V1 "$tmp/1.wav" "$tmp/2.wav" "$tmp/3.wav" "$tmp/4.wav" "$out/chords.wav" norm -3
# A held C major 9 chord of soft sawtooth voices, the same on both sides
# (centred), so that any movement and width comes from the chorus.
sox -V1 -r 48000 -c 5 -n -b 24 "$tmp/pad.wav" synth 7 \
  sawtooth %-21 sawtooth %-14 sawtooth %-10 sawtooth %-5 sawtooth %2
sox -V1 "$tmp/pad.wav" -c 2 "$out/pad.wav" remix 1-5 1-5 lowpass 1500 fade q 0.6 7 1.5 norm -4
# A steady 110 Hz sawtooth: a row of straight partials, the clearest view of
# what the chorus does to pitch.
sox -V1 -r 48000 -c 2 -n -b 24 "$tmp/saw.wav" synth 4 sawtooth 110 gain -8

# --- Settings ---------------------------------------------------------------
# Plainly audible chorus, the same on both sides.
chorus=("OffOn=SWITCH ON" Rate=0.8 RateR=0.8 Depth=80 DepthR=80 WetMix=75 WetMixR=75)
# Wide stereo: the two units sweep at different rates around different
# delays, so left and right drift apart.
wide=("OffOn=SWITCH ON" Rate=0.5 RateR=0.7 Depth=80 DepthR=80 WetDelay=0 WetDelayR=10 WetMix=75 WetMixR=75)
# The deepest, fastest sweep, for the spectrogram.
deep=("OffOn=SWITCH ON" Rate=1 RateR=1 Depth=100 DepthR=100 WetMix=75 WetMixR=75)

render() { # input output settings...
  local input="$1" output="$2"
  shift 2
  local sets=()
  for s in "$@"; do sets+=(--set "$s"); done
  "$host" render "$bundle" "$input" "$output" --quiet --tail 0.5 ${sets[@]+"${sets[@]}"}
}

say "rendering through $bundle"
render "$out/chords.wav" "$out/chords-dry.wav"
render "$out/chords.wav" "$out/chords-chorus.wav" "${chorus[@]}"
render "$out/pad.wav" "$out/pad-dry.wav"
render "$out/pad.wav" "$out/pad-chorus.wav" "${chorus[@]}"
render "$out/pad.wav" "$out/pad-wide.wav" "${wide[@]}"
render "$tmp/saw.wav" "$tmp/saw-dry.wav"
render "$tmp/saw.wav" "$tmp/saw-chorus.wav" "${deep[@]}"
# Three presets of the library, by the names they are installed under.
presets=("80s Clean Guitar" "Slow Lush Sweep" "Metallic Flange")
slug() { echo "$1" | tr 'A-Z ' 'a-z-'; }
for preset in "${presets[@]}"; do
  for sound in pad chords; do
    "$host" render "$bundle" "$out/$sound.wav" "$out/$sound-$(slug "$preset").wav" --quiet --tail 0.5 --preset "$preset"
  done
done

# The same chorus through the LV2 plug-in, loaded by lilv as LV2 hosts load
# it (only the installed bundle on the path). Ports take numbers: a list
# takes its entry's index ("OffOn" 1 is "SWITCH ON").
say "rendering the chorused pad through the LV2 plug-in too ($lv2dir/Brisvan.lv2, lv2apply)"
LV2_PATH="$lv2dir" lv2apply -i "$out/pad.wav" -o "$out/pad-chorus-lv2.wav" \
  -c OffOn 1 -c Rate 0.8 -c RateR 0.8 -c Depth 80 -c DepthR 80 -c WetMix 75 -c WetMixR 75 \
  http://orbrook.audio/plugins/brisvan/stereo
# Against the VST3 render (which has a tail lv2apply does not make): the two
# differ by no more than the rounding of lv2apply's 24-bit file.
difference="$(sox -V1 -m -v 1 "$out/pad-chorus-lv2.wav" -v -1 "$out/pad-chorus.wav" -n trim 0 7 stat 2>&1 |
  sed -n 's/^Maximum amplitude: *//p')"

# --- Pictures ---------------------------------------------------------------
say "drawing the pictures"
# Dry above chorus, one channel of each, zoomed to the partials below 1.2 kHz.
sox -V1 -M "$tmp/saw-dry.wav" "$tmp/saw-chorus.wav" -n remix 1 3 trim 0 4 rate 2400 \
  spectrogram -x 900 -y 257 -z 70 \
  -t "110 Hz sawtooth: dry (top), chorus on (bottom): Depth 100 %, Rate 1 Hz, WetMix 75 %" \
  -c "Brisvan demo" -o "$out/sweeps.png"

# The delay each unit uses, from the plug-in's own kernel at the settings
# above (chorus-sweep), drawn by gnuplot.
sweep="$build/tools/chorus-sweep/chorus-sweep"
"$sweep" --seconds 4 "${deep[@]}" >"$tmp/deep.dat"
"$sweep" --seconds 4 "${wide[@]}" >"$tmp/wide.dat"
gnuplot <<EOF
set terminal pngcairo size 900,600 font "DejaVu Sans,10"
set output "$out/delay.png"
set multiplot layout 2,1 title "Delay time of the two chorus units (the oscillators' sweep)" font ",12"
set xlabel "time (s)"
set ylabel "delay (ms)"
set xrange [0:4]
set yrange [0:40]
set grid
set key outside right top
set title "Deep (as in the spectrogram): Rate 1 Hz, Depth 100 % on both sides: the two curves coincide"
plot "$tmp/deep.dat" using 1:2 with lines lw 3 lc rgb "#1f77b4" title "left", \
     "" using 1:3 with lines lw 1.5 dt 2 lc rgb "#d62728" title "right"
set title "Wide: left Rate 0.5 Hz, right Rate 0.7 Hz and WetDelayR 10 ms, Depth 80 %"
plot "$tmp/wide.dat" using 1:2 with lines lw 2 lc rgb "#1f77b4" title "left", \
     "" using 1:3 with lines lw 2 lc rgb "#d62728" title "right"
unset multiplot
EOF
bash "$top/scripts/preset-sweeps.sh" "$out/preset-sweeps.png" "$build"

if $docs; then
  mkdir -p "$top/docs/images"
  cp "$out/sweeps.png" "$out/delay.png" "$out/preset-sweeps.png" "$top/docs/images/"
  bash "$top/scripts/parameter-reference.sh" "$bundle" >"$top/docs/parameters.md"
  bash "$top/scripts/presets-docs.sh" "$build/tools/preset-library/preset-library"
  say "refreshed docs/images/sweeps.png, delay.png and preset-sweeps.png, docs/parameters.md and docs/presets.md"
fi

say "done; everything is in $out:"
say "  listen, dry against chorus (e.g. play $out/pad-chorus.wav):"
say "    pad-dry.wav / pad-chorus.wav        a held chord: still, then shimmering and moving"
say "    chords-dry.wav / chords-chorus.wav  plucked guitar chords"
say "    pad-wide.wav                        the centred pad spread wide by two different sweeps"
say "    pad-chorus-lv2.wav                  pad-chorus.wav rendered through the LV2 plug-in"
say "                                        (largest difference from the VST3 render: $difference)"
say "    (chorus: Rate 0.8 Hz, Depth 80 %, WetMix 75 % on both sides; wide: Rate 0.5 Hz and"
say "     RateR 0.7 Hz, WetDelayR 10 ms, Depth 80 %, WetMix 75 %)"
say "  the pad and the chords through three presets of the library (vst3host render --preset):"
for preset in "${presets[@]}"; do
  say "    $(printf '%-36s' "pad-$(slug "$preset").wav / chords-$(slug "$preset").wav") \"$preset\""
done
say "    (every preset: vst3host presets $bundle; what they are: docs/presets.md)"
say "  look:"
say "    sweeps.png   spectrogram of a steady sawtooth: straight partials dry (top); with the"
say "                 chorus (bottom) a delayed copy of each bends up and down once a second"
say "    delay.png    the delay time of the left and right unit over 4 s, as the oscillators"
say "                 sweep it (computed by the plug-in's own kernel)"
say "    preset-sweeps.png  the same for every preset of the library, one small plot each"
say "  next: README.md, 'The command-line host', renders pad.wav and chords.wav your own way"
