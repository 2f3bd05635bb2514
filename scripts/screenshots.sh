#!/usr/bin/env bash
# Regenerates the editor pictures in docs/ from the real editor: builds the
# release, opens the plug-in's editor in `vst3host editor` on a private X
# server and takes each picture there.
#   bash scripts/screenshots.sh
# The four views at 100 %, then the left view at the smallest ("Tiny",
# 65 %) and the largest ("Giant", 150 %) editor size, and at 100 % on a
# high-density screen (content scale 2).
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$top/build/release"
docs="$top/docs"
host="$build/tools/vst3host/vst3host"
bundle="$build/BrisvanVThree.vst3"

say() { echo "screenshots: $*"; }
fail() { echo "screenshots: error: $*" >&2; exit 1; }

bash "$top/scripts/setup.sh"
bash "$top/scripts/build.sh" vst3host BrisvanVThree
[ -x "$host" ] || fail "the build made no $host"
[ -d "$bundle" ] || fail "the build made no $bundle"

# A private X server, large enough for the largest editor (1482 x 1400 at
# content scale 2).
# It writes its display number to fd 3 once it is ready.
numberfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1600x1500x24 -nolisten tcp -noreset 3>"$numberfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$numberfile"' EXIT
for _ in $(seq 300); do
  grep -q . "$numberfile" && break
  sleep 0.1
done
number="$(head -n 1 "$numberfile")"
[ -n "$number" ] || fail "Xvfb did not start (is the package xvfb installed?)"
display=":$number"

mkdir -p "$docs"
shoot() {
  local name="$1"
  shift
  say "docs/$name.png"
  "$host" editor "$bundle" --display "$display" --quiet --screenshot "$docs/$name.png" "$@"
}

shoot editor-left --set VIEW=Left --set "Scale GUI=Normal"
shoot editor-right --set VIEW=Right --set "Scale GUI=Normal"
shoot editor-options --set VIEW=Options --set "Scale GUI=Normal"
shoot editor-about --set VIEW=About --set "Scale GUI=Normal"
# The size takes effect where its menu is, on the options view; then the
# segment "Left" (at 251, 690 of 741 x 700) at that scale.
shoot editor-tiny --set VIEW=Options --set "Scale GUI=Tiny" --do "click 163 448" --do "wait 300"
shoot editor-giant --set VIEW=Options --set "Scale GUI=Giant" --do "click 376 1035" --do "wait 300"
shoot editor-left-2x --content-scale 2 --set VIEW=Left --set "Scale GUI=Normal"
say "done"
