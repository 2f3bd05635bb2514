#!/usr/bin/env bash
# Brisvan's chorus side by side with sox's chorus effect and ffmpeg's chorus
# filter: the same stereo 48 kHz noise goes through each tool with its chorus
# on and through the same tool as a plain copy (its I/O baseline). The tools
# run interleaved, round after round; the tables give the CPU time (user +
# sys) of the effect per stereo frame, i.e. chorus minus copy, as the median
# over the rounds, and Brisvan's ratio to each peer.
#
#   benchmarks/peers/side_by_side.sh [--seconds S] [--rounds N] [--dir BUILD_DIR]
#     --seconds S   length of the input (default 600, ten minutes)
#     --rounds N    interleaved rounds (default 7)
#     --dir DIR     build folder holding vst3host and the bundle (default build/release)
#
# Needs: sox and ffmpeg on the PATH (not installed by scripts/setup.sh:
# `apt-get install sox ffmpeg`), and the release build of vst3host and the
# bundle (built here when missing). Disk space: about 4 × 384 kB per second
# of input, in a temporary folder.
#
# Voice for voice (the first table): Brisvan runs one modulated delay per
# channel, so sox and ffmpeg run one voice each: delay 55 ms swept by 2 ms at
# 0.25 Hz, decay 0.4, gains 0.7 in and 0.9 out, a triangle in sox (ffmpeg's
# filter sweeps with a sine only). Brisvan's sweep starts at 35 ms at most
# (5 ms plus WetDelay 30 ms): it sweeps 35 to 37 ms (Depth 8 % of its 25 ms
# range) at 0.25 Hz with the triangle. The delay length changes no tool's
# work per frame.
#
# Two voices (the second table, for comparison with earlier runs): sox and
# ffmpeg run two voices on each channel, every delay sweeping 20 ms to
# 26.25 ms at 0.18 Hz (sine), decay 0.5, gains 0.5 in, 0.9 out; sox allows
# no delay under 20 ms and no depth of 10 ms or more. Brisvan's figures are
# the same run as in the first table: its cost per frame does not depend on
# the settings.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
seconds=600
rounds=7
dir="$top/build/release"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift ;;
    --rounds) rounds="$2"; shift ;;
    --dir) dir="$2"; shift ;;
    *) echo "usage: $0 [--seconds S] [--rounds N] [--dir BUILD_DIR]" >&2; exit 2 ;;
  esac
  shift
done
for tool in sox ffmpeg; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install $tool)" >&2; exit 1; }
done
host="$dir/tools/vst3host/vst3host"
bundle="$dir/BrisvanVThree.vst3"
[ -x "$host" ] && [ -d "$bundle" ] || bash "$top/scripts/build.sh" --dir "$dir" vst3host BrisvanVThree >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
in="$work/in.wav"
sox -n -r 48000 -c 2 -b 32 -e floating-point "$in" synth "$seconds" pinknoise vol 0.5
frames=$((seconds * 48000))

brisvanSettings=(--set "LFO Type=Tri" --set Rate=0.25 --set RateR=0.25 --set Depth=8 --set DepthR=8
                 --set WetDelay=30 --set WetDelayR=30 --tail 0 --quiet)
ffmpegFilter() {
  ffmpeg -nostdin -loglevel error -y -i "$in" -af "$1" -c:a pcm_f32le "$work/out.wav"
}
run() {
  case "$1" in
    brisvan) "$host" render "$bundle" "$in" "$work/out.wav" --set OffOn="SWITCH ON" "${brisvanSettings[@]}" ;;
    brisvan-copy) "$host" render "$bundle" "$in" "$work/out.wav" --bypass "${brisvanSettings[@]}" ;;
    sox) sox "$in" "$work/out.wav" chorus 0.7 0.9 55 0.4 0.25 2 -t ;;
    sox2) sox "$in" "$work/out.wav" chorus 0.5 0.9 20 0.5 0.18 6.25 -s 20 0.5 0.18 6.25 -s ;;
    sox-copy) sox "$in" "$work/out.wav" ;;
    ffmpeg) ffmpegFilter 'chorus=0.7:0.9:55:0.4:0.25:2' ;;
    ffmpeg2) ffmpegFilter 'chorus=0.5:0.9:20|20:0.5|0.5:0.18|0.18:6.25|6.25' ;;
    ffmpeg-copy) ffmpegFilter anull ;;
  esac
}
# CPU seconds (user + sys) of one run.
cpuSeconds() {
  local TIMEFORMAT='%3U %3S' times
  times=$( { time run "$1" >/dev/null; } 2>&1 )
  awk -v t="$times" 'BEGIN { split(t, p, " "); printf "%.3f", p[1] + p[2] }'
}

cases=(brisvan brisvan-copy sox sox2 sox-copy ffmpeg ffmpeg2 ffmpeg-copy)
for ((r = 1; r <= rounds; ++r)); do
  # The order turns each round, so that no tool always follows another.
  for ((k = 0; k < ${#cases[@]}; ++k)); do
    name="${cases[$(( (k + 3 * (r - 1)) % ${#cases[@]} ))]}"
    echo "$r $name $(cpuSeconds "$name")" >>"$work/times"
  done
done

awk -v frames="$frames" -v rounds="$rounds" -v seconds="$seconds" '
  function median(values, n,   i, j, t) {
    for (i = 2; i <= n; ++i)
      for (j = i; j > 1 && values[j - 1] > values[j]; --j) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  # table TITLE, then the chorus case of each tool: brisvan, sox, ffmpeg.
  function table(title, b, x, f,   t, r, names) {
    split(b " " x " " f, names, " ")
    printf "\n%s\n", title
    printf "%-8s %12s %12s %14s\n", "tool", "chorus ns", "copy ns", "effect ns"
    for (t = 1; t <= 3; ++t) {
      split(names[t], base, "[0-9]")
      for (r = 1; r <= rounds; ++r) {
        on[r] = cpu[r, names[t]] * 1e9 / frames
        off[r] = cpu[r, base[1] "-copy"] * 1e9 / frames
        net[r] = on[r] - off[r]
      }
      effect[t] = median(net, rounds)
      printf "%-8s %12.1f %12.1f %14.1f\n", base[1], median(on, rounds), median(off, rounds), effect[t]
    }
    printf "ratio brisvan/sox: %.2f, brisvan/ffmpeg: %.2f (effect cost)\n", effect[1] / effect[2], effect[1] / effect[3]
  }
  { cpu[$1, $2] = $3 }
  END {
    printf "%d s of stereo 48 kHz noise, %d interleaved rounds, CPU time (user+sys) per frame, medians\n", seconds, rounds
    table("Voice for voice: one voice per channel in every tool", "brisvan", "sox", "ffmpeg")
    table("Two voices per channel in sox and ffmpeg (Brisvan one)", "brisvan", "sox2", "ffmpeg2")
  }' "$work/times"
