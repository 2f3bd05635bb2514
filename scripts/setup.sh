#!/usr/bin/env bash
# Installs every Debian package the project needs (run as root on a fresh
# Debian machine). Silent when they are all present already; otherwise one
# line, with the package manager's own output in a log shown on failure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t packages < <(grep -v '^\s*#' "$here/packages.txt" | sed '/^\s*$/d')

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
log="$(mktemp "${TMPDIR:-/tmp}/brisvan-setup.XXXXXX.log")"
echo "setup: installing ${#missing[@]} Debian package(s): ${missing[*]}"
# Several checkouts on one machine may run this at once: wait for the
# package manager's lock instead of failing.
lock="-o DPkg::Lock::Timeout=900"
if ! { $sudo apt-get $lock update -q &&
       DEBIAN_FRONTEND=noninteractive $sudo apt-get $lock install -y -q --no-install-recommends "${missing[@]}"
     } >"$log" 2>&1; then
  echo "setup: error: the package manager failed; its output ($log):" >&2
  tail -n 40 "$log" >&2
  exit 1
fi
rm -f "$log"
echo "setup: done"
