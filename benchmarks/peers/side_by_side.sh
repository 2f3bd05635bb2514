#!/usr/bin/env bash
# Brisvan's chorus side by side with sox's chorus effect and ffmpeg's chorus
# filter: the same stereo 48 kHz noise goes through each tool with its chorus
# on and through the same tool as a plain copy (its I/O baseline). The three
# tools run interleaved, round after round; the table gives the CPU time
# (user + sys) of the effect per stereo frame, i.e. chorus minus copy, as the
# median over the rounds, and Brisvan's ratio to each peer.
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
# Comparable settings, two voices each: every delay sweeps from 20 ms to
# 26.25 ms at 0.18 Hz (sine). Brisvan runs one voice per channel (Depth 25 %
# of its 25 ms range, WetDelay 15 ms on top of its 5 ms minimum); sox and
# ffmpeg run both voices on each channel (delay 20 ms, depth 6.25 ms, decay
# 0.5, gains 0.5 in, 0.9 out). sox allows no delay under 20 ms and no depth
# of 10 ms or more, hence the common range.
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

brisvanSettings=(--set Depth=25 --set DepthR=25 --set WetDelay=15 --set WetDelayR=15 --tail 0 --quiet)
run() {
  case "$1" in
    brisvan) "$host" render "$bundle" "$in" "$work/out.wav" --set OffOn="SWITCH ON" "${brisvanSettings[@]}" ;;
    brisvan-copy) "$host" render "$bundle" "$in" "$work/out.wav" --bypass "${brisvanSettings[@]}" ;;
    sox) sox "$in" "$work/out.wav" chorus 0.5 0.9 20 0.5 0.18 6.25 -s 20 0.5 0.18 6.25 -s ;;
    sox-copy) sox "$in" "$work/out.wav" ;;
    ffmpeg) ffmpeg -nostdin -loglevel error -y -i "$in" \
              -af 'chorus=0.5:0.9:20|20:0.5|0.5:0.18|0.18:6.25|6.25' -c:a pcm_f32le "$work/out.wav" ;;
    ffmpeg-copy) ffmpeg -nostdin -loglevel error -y -i "$in" -af anull -c:a pcm_f32le "$work/out.wav" ;;
  esac
}
# CPU seconds (user + sys) of one run.
cpuSeconds() {
  local TIMEFORMAT='%3U %3S' times
  times=$( { time run "$1" >/dev/null; } 2>&1 )
  awk -v t="$times" 'BEGIN { split(t, p, " "); printf "%.3f", p[1] + p[2] }'
}

cases=(brisvan brisvan-copy sox sox-copy ffmpeg ffmpeg-copy)
for ((r = 1; r <= rounds; ++r)); do
  # The order turns each round, so that no tool always follows another.
  for ((k = 0; k < ${#cases[@]}; ++k)); do
    name="${cases[$(( (k + 2 * (r - 1)) % ${#cases[@]} ))]}"
    echo "$r $name $(cpuSeconds "$name")" >>"$work/times"
  done
done

awk -v frames="$frames" -v rounds="$rounds" -v seconds="$seconds" '
  function median(values, n,   i, j, t) {
    for (i = 2; i <= n; ++i)
      for (j = i; j > 1 && values[j - 1] > values[j]; --j) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  { cpu[$1, $2] = $3 }
  END {
    split("brisvan sox ffmpeg", tools, " ")
    printf "%d s of stereo 48 kHz noise, %d interleaved rounds, CPU time (user+sys) per frame, medians\n", seconds, rounds
    printf "%-8s %12s %12s %14s\n", "tool", "chorus ns", "copy ns", "effect ns"
    for (t = 1; t <= 3; ++t) {
      for (r = 1; r <= rounds; ++r) {
        on[r] = cpu[r, tools[t]] * 1e9 / frames
        off[r] = cpu[r, tools[t] "-copy"] * 1e9 / frames
        net[r] = on[r] - off[r]
      }
      chorus[t] = median(on, rounds); copy[t] = median(off, rounds); effect[t] = median(net, rounds)
      printf "%-8s %12.1f %12.1f %14.1f\n", tools[t], chorus[t], copy[t], effect[t]
    }
    printf "ratio brisvan/sox: %.2f, brisvan/ffmpeg: %.2f (effect cost)\n", effect[1] / effect[2], effect[1] / effect[3]
  }' "$work/times"
