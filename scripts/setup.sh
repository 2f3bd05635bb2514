#!/usr/bin/env bash
# Installs every Debian package the project needs (run as root on a fresh
# Debian machine). Silent when they are all present already; otherwise one
# line, with the package manager's own output in a log shown on failure.
# Another package manager run (a second checkout's set-up, the desktop's
# updater) holding its locks is waited for, up to BRISVAN_SETUP_LOCK_TIMEOUT
# seconds (default 900).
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
timeout="${BRISVAN_SETUP_LOCK_TIMEOUT:-900}"
deadline=$((SECONDS + timeout))
waiting=""

# Runs a package manager command (as root), again and again while another
# run holds one of the package manager's locks. apt-get waits for dpkg's
# locks when asked to, but fails at once on the lock of its package lists
# (taken by every update), so all are waited for here, the same way, and
# said once.
as_root_when_unlocked() {
  while true; do
    local status=0
    $sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive "$@" >"$log.try" 2>&1 || status=$?
    cat "$log.try" >>"$log"
    local locked=0
    grep -Eq '^(E: (Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock)|dpkg: error: .* was locked by another process)' \
      "$log.try" && locked=1
    rm -f "$log.try"
    [ $status -ne 0 ] || return 0
    [ $locked -eq 1 ] || return 1
    [ $SECONDS -lt $deadline ] || {
      echo "setup: error: another package manager run still holds its lock after ${timeout} s" >&2
      return 1
    }
    if [ -z "$waiting" ]; then
      echo "setup: waiting for another package manager run to finish (at most ${timeout} s)"
      waiting=1
    fi
    sleep 2
  done
}

apt_get() {
  as_root_when_unlocked apt-get -o DPkg::Lock::Timeout=0 "$@"
}
# Packages of another architecture (libcairo2-dev:arm64) need that
# architecture added to dpkg's (multiarch) first.
add_architectures() {
  local arch
  for arch in $(printf '%s\n' "${missing[@]}" | sed -n 's/^[^:]*:\(.*\)$/\1/p' | sort -u); do
    [ "$arch" = "$(dpkg --print-architecture)" ] || dpkg --print-foreign-architectures | grep -qx "$arch" ||
      as_root_when_unlocked dpkg --add-architecture "$arch" || return 1
  done
}

echo "setup: installing ${#missing[@]} Debian package(s): ${missing[*]}"
if ! { add_architectures && apt_get update -q && apt_get install -y -q --no-install-recommends "${missing[@]}"; }; then
  echo "setup: error: the package manager failed; its output ($log):" >&2
  tail -n 40 "$log" >&2
  exit 1
fi
rm -f "$log"
echo "setup: done"
