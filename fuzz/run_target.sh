#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time from its seed corpus; new inputs go to a
# scratch folder, not the repository. A broken property or a sanitizer report fails it
# and leaves the input beside the target.
#   fuzz/run_target.sh TARGET SECONDS SEED_CORPUS
set -euo pipefail
target="$1" seconds="$2" seeds="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
status=0
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$target-" "$scratch" "$seeds" >"$scratch.log" 2>&1 || status=$?
grep -E "^(stat::number_of_executed_units|property broken|SUMMARY|Done)" "$scratch.log" || true
if ((status != 0)); then
  tail -40 "$scratch.log" >&2
  echo "FAIL: $(basename "$target") found a problem; the input is in $(dirname "$target")/" >&2
fi
rm -f "$scratch.log"
exit "$status"
