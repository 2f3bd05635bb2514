#!/usr/bin/env bash
# Builds the release packages into out/packages:
#   Brisvan-<version>-linux-x86_64.tar.gz (the bundle with both the x86-64
#   and the 64-bit ARM module), brisvan_<version>_amd64.deb,
#   brisvan_<version>_arm64.deb and Brisvan-<version>-windows-x64.zip
#   (cross-built with MinGW-w64); beside each build's packages, its modules'
#   debug information as <package name>-debug.tar.gz (the build-id layout:
#   gdb -iex "set debug-file-directory FOLDER" finds it).
#   bash scripts/package.sh
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$top/out/packages"
bash "$top/scripts/setup.sh"

echo "package: building the Linux bundles and the presets"
bash "$top/scripts/build.sh" BrisvanVThree brisvan_lv2 brisvan_vst3_presets
echo "package: building the Linux bundles and the presets for 64-bit ARM"
bash "$top/scripts/build.sh" --arm64 BrisvanVThree brisvan_lv2 brisvan_vst3_presets
echo "package: building the Windows bundle"
bash "$top/scripts/build.sh" --windows BrisvanVThree

mkdir -p "$out"
# The ARM build's .deb first; its module then joins the x86-64 archive's
# bundle. Each build's install step strips what it installs and keeps the
# debug information in the build's debug-symbols folder, emptied first so
# that it holds this release's alone.
for build in arm64 release windows; do
  dir="$top/build/$build"
  other=""
  [ "$build" != release ] || other="$top/build/arm64"
  rm -rf "$dir/debug-symbols"
  (cd "$dir" && BRISVAN_PACKAGE_OTHER_BUILDS="$other" cpack -B "$out" >/dev/null)
  name="$(sed -n 's/^set(CPACK_PACKAGE_FILE_NAME "\(.*\)")$/\1/p' "$dir/CPackConfig.cmake")"
  tar -C "$dir/debug-symbols" -czf "$out/$name-debug.tar.gz" .
done
rm -rf "$out/_CPack_Packages"
echo "package: done:"
ls -1 "$out" | grep -v '\.sha256$' | sed "s|^|  $out/|"
