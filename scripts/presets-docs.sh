#!/usr/bin/env bash
# Writes docs/presets.md from the preset library's data file
# (project_source/resources/presets.ini), through tools/preset-library.
#   scripts/presets-docs.sh [PRESET-LIBRARY]           rewrites docs/presets.md
#   scripts/presets-docs.sh --check [PRESET-LIBRARY]   fails when docs/presets.md is stale
# The tool defaults to build/release's.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=false
[ "${1:-}" = "--check" ] && { check=true; shift; }
tool="${1:-$top/build/release/tools/preset-library/preset-library}"
data="$top/project_source/resources/presets.ini"
page="$top/docs/presets.md"
[ -x "$tool" ] || { echo "presets-docs: no preset-library at $tool (build it first)" >&2; exit 1; }

if $check; then
  if ! "$tool" markdown "$data" | diff -u "$page" - >&2; then
    echo "presets-docs: docs/presets.md is out of date: run bash scripts/presets-docs.sh" >&2
    exit 1
  fi
else
  tmp="$(mktemp)"
  trap 'rm -f "$tmp"' EXIT
  "$tool" markdown "$data" >"$tmp"
  mv "$tmp" "$page"
  chmod 644 "$page"
fi
