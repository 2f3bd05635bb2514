#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/setup.sh against a package manager whose lock another run holds:
# it waits, saying so once, and goes on when the lock is free; it gives up
# after its timeout; other failures are not waited on. Stand-ins for apt-get
# and dpkg on the PATH take the place of the real ones (nothing is
# installed, the real locks are never touched): they fail with the real
# ones' messages while the test's lock file is held.
set -euo pipefail
setup="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/apt-get" <<'STANDIN'
#!/usr/bin/env bash
echo "apt-get $*" >>"$WORK/calls"
case " $* " in *" update "*) lock=/var/lib/apt/lists/lock ;; *) lock=/var/lib/dpkg/lock-frontend ;; esac
if ! flock -n "$WORK/lock" true; then
  echo "E: Could not get lock $lock. It is held by process 4242 (apt-get)"
  [ "$lock" = /var/lib/apt/lists/lock ] && echo "E: Unable to lock directory /var/lib/apt/lists/" ||
    echo "E: Unable to acquire the dpkg frontend lock ($lock), is another process using it?"
  exit 100
fi
if [ -n "${FAIL_WITH:-}" ]; then echo "$FAIL_WITH"; exit 100; fi
echo "Reading package lists..."
STANDIN
# dpkg adds an architecture under its own lock (with its own message).
cat >"$work/bin/dpkg" <<'STANDIN'
#!/usr/bin/env bash
case "$1" in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) ;;
  --add-architecture)
    echo "dpkg $*" >>"$WORK/calls"
    flock -n "$WORK/lock" true ||
      { echo "dpkg: error: dpkg frontend lock was locked by another process with pid 4242"; exit 2; } ;;
  *) exit 2 ;;
esac
STANDIN
# Every package missing, so that set-up runs the package manager.
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

failures=0
# name | seconds the lock is held | set-up's timeout | failure message | expected exit | expected output
cases=(
  "lock held briefly|3|60||0|setup: waiting for another package manager run to finish"
  "lock held past the timeout|20|2||1|still holds its lock after 2 s"
  "other failures are not waited for|0|60|E: Unable to locate package nosuch|1|E: Unable to locate package nosuch"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name held timeout failure expected_status expected_text <<<"$entry"
  rm -f "$work/calls" "$work/held"
  holder=""
  if [ "$held" -gt 0 ]; then
    # One process holds the lock (its sleep), so that ending it frees the lock.
    bash -c "exec 9>'$work/lock'; flock 9; touch '$work/held'; exec sleep $held" &
    holder=$!
    while [ ! -f "$work/held" ]; do sleep 0.05; done
  fi
  status=0
  TMPDIR="$work" WORK="$work" FAIL_WITH="$failure" BRISVAN_SETUP_LOCK_TIMEOUT="$timeout" PATH="$work/bin:$PATH" \
    bash "$setup" >"$work/out" 2>&1 || status=$?
  [ -z "$holder" ] || { kill "$holder" 2>/dev/null || true; wait "$holder" 2>/dev/null || true; }

  problem=""
  waits=$(grep -c '^setup: waiting' "$work/out" || true)
  if [ "$status" -ne "$expected_status" ]; then
    problem="exit status $status, expected $expected_status"
  elif ! grep -qF "$expected_text" "$work/out"; then
    problem="no \"$expected_text\" in its output"
  elif [ "$waits" -gt 1 ]; then
    problem="said $waits times that it waits"
  elif [ "$held" -eq 0 ] && [ "$waits" -ne 0 ]; then
    problem="waited although no lock was held"
  elif [ "$expected_status" -eq 0 ] &&
       [ "$(sed 's/ -o DPkg::Lock::Timeout=0//; s/^\(apt-get [a-z]*\|dpkg --add-architecture arm64\).*/\1/' \
            "$work/calls" | uniq | tr '\n' ,)" != "dpkg --add-architecture arm64,apt-get update,apt-get install," ]; then
    problem="did not add the arm64 architecture, update and install, in that order: $(tr '\n' ';' <"$work/calls")"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: $name: $problem; set-up said:"
    sed 's/^/  | /' "$work/out"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
done
exit $((failures > 0))
