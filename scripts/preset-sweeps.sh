#!/usr/bin/env bash
# Draws the delay sweep of both chorus units over four seconds for every
# preset of the library, one small plot per preset on one sheet, from the
# plug-in's own kernel (tools/chorus-sweep) with gnuplot.
#   scripts/preset-sweeps.sh OUT.png [BUILD]
# BUILD (default build/release) holds chorus-sweep and preset-library.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: preset-sweeps.sh OUT.png [BUILD]}"
build="${2:-$top/build/release}"
sweep="$build/tools/chorus-sweep/chorus-sweep"
library="$build/tools/preset-library/preset-library"
data="$top/project_source/resources/presets.ini"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

mapfile -t names < <("$library" names "$data")
count=${#names[@]}
columns=3
rows=$(((count + columns - 1) / columns))
{
  echo "set terminal pngcairo size $((columns * 380)),$((rows * 190 + 60)) font \"DejaVu Sans,9\""
  echo "set output \"$out\""
  echo "set multiplot layout $rows,$columns margins 0.04,0.99,0.03,$(awk "BEGIN{print 1 - 50 / ($rows * 190 + 60)}") spacing 0.04,0.055 title \"Delay time (ms) of the two chorus units over 4 s for every preset: left unit solid blue, right unit dashed red\" font \",12\""
  echo "set xrange [0:4]; set yrange [0:62]; set ytics 0,20,60; set xtics 0,1,4; set grid; unset key"
  for i in "${!names[@]}"; do
    mapfile -t settings < <("$library" settings "$data" "${names[$i]}")
    "$sweep" --seconds 4 "${settings[@]}" >"$tmp/$i.dat"
    # With "Mono" output only the left unit is heard.
    if printf '%s\n' "${settings[@]}" | grep -qx 'OutputChannel=Mono'; then
      echo "set title \"${names[$i]} (Mono: the left unit only)\""
      echo "plot \"$tmp/$i.dat\" using 1:2 with lines lw 2 lc rgb \"#1f77b4\""
    else
      echo "set title \"${names[$i]}\""
      echo "plot \"$tmp/$i.dat\" using 1:2 with lines lw 2 lc rgb \"#1f77b4\", \"\" using 1:3 with lines lw 2 dt 2 lc rgb \"#d62728\""
    fi
  done
  echo "unset multiplot"
} >"$tmp/plot.gp"
gnuplot "$tmp/plot.gp"
