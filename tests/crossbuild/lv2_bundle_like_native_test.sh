#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The cross build's LV2 bundle: binaries for the target processor that
# export only their entry points, and the same Turtle as the native build's
# bundle (the same plug-ins, ports and presets, whatever runs them).
#   lv2_bundle_like_native_test.sh NATIVE_BUNDLE BUNDLE MACHINE READELF NM
# MACHINE is readelf's name of the target processor ("AArch64").
# Exits 77 (skipped) after the binary checks when there is no native bundle
# to compare with.
set -euo pipefail
native="$1" bundle="$2" machine="$3" readelf="$4" nm="$5"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for binary_entry in brisvan.so:lv2_descriptor brisvan_ui.so:lv2ui_descriptor; do
  binary="$bundle/${binary_entry%%:*}" entry="${binary_entry#*:}"
  if [ ! -f "$binary" ]; then
    fail "no $binary"
    continue
  fi
  found="$("$readelf" -h "$binary" | sed -n 's/^ *Machine: *//p')"
  [ "$found" = "$machine" ] || fail "$binary is built for '$found', not '$machine'"
  exports="$("$nm" -D --defined-only "$binary" | awk '{ print $NF }' | sort | tr '\n' ' ')"
  [ "$exports" = "$entry " ] || fail "$binary exports '$exports', not '$entry' alone"
done

if [ ! -f "$native/manifest.ttl" ]; then
  echo "no native bundle in $native: the Turtle is not compared"
  exit $((failures > 0 ? 1 : 77))
fi
turtle="$(cd "$native" && ls -- *.ttl)"
[ "$(cd "$bundle" && ls -- *.ttl)" = "$turtle" ] || fail "the Turtle files differ: $(ls "$bundle"/*.ttl | xargs)"
for file in $turtle; do
  cmp -s "$native/$file" "$bundle/$file" ||
    fail "$file differs from the native build's: $(diff "$native/$file" "$bundle/$file" | head -n 6)"
done
[ $failures -gt 0 ] || echo "binaries for $machine, each exporting its entry point alone; Turtle as the native build's:" $turtle
exit $((failures > 0))
