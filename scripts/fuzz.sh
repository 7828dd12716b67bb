#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time, starting from
# the seed corpus in fuzz/corpus (new inputs go to a scratch folder, not the repository).
# A broken property or a sanitizer report stops the run and leaves the input in the
# build folder.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     default 30
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="${TURMLABOR_FUZZ_BUILD_DIR:-$root/build-fuzz}"
targets=(fuzz_whole_number fuzz_entry_rules fuzz_conversions)
cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTURMLABOR_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
for target in "${targets[@]}"; do
  scratch="$(mktemp -d)"
  echo "== $target, ${seconds}s"
  status=0
  "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/fuzz/$target-" \
    "$scratch" "$root/fuzz/corpus/$target" >"$scratch.log" 2>&1 || status=$?
  grep -E "^(stat::number_of_executed_units|property broken|SUMMARY|Done)" "$scratch.log" || true
  if ((status != 0)); then
    tail -40 "$scratch.log" >&2
  fi
  rm -rf "$scratch" "$scratch.log"
  if ((status != 0)); then
    echo "FAIL: $target found a problem; the input is in $build/fuzz/" >&2
    exit 1
  fi
done
echo "PASS: fuzzing"
