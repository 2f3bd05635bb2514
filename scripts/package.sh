#!/usr/bin/env bash
# Builds the release packages into out/packages:
#   Brisvan-<version>-linux-x86_64.tar.gz, brisvan_<version>_amd64.deb and
#   Brisvan-<version>-windows-x64.zip (cross-built with MinGW-w64).
#   bash scripts/package.sh
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$top/out/packages"
bash "$top/scripts/setup.sh"

echo "package: building the Linux bundles and the presets"
bash "$top/scripts/build.sh" BrisvanVThree brisvan_lv2 brisvan_vst3_presets
echo "package: building the Windows bundle"
bash "$top/scripts/build.sh" --windows BrisvanVThree

mkdir -p "$out"
for build in release windows; do
  (cd "$top/build/$build" && cpack -B "$out" >/dev/null)
done
rm -rf "$out/_CPack_Packages"
echo "package: done:"
ls -1 "$out" | grep -v '\.sha256$' | sed "s|^|  $out/|"
