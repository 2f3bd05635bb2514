#!/usr/bin/env bash
# Runs one fuzz target: every seed first, then new inputs for a fixed time.
#   run_fuzz.sh TARGET SEEDS WORK SECONDS [LIBFUZZER OPTION...]
# New inputs and any crash file go to WORK, never into the seed folder.
set -euo pipefail
target="$1" seeds="$2" work="$3" seconds="$4"
shift 4
mkdir -p "$work/corpus" "$work/artifacts"
exec "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds"
