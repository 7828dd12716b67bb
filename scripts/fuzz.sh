#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (the tests
# labelled fuzz), starting from the seed corpus in fuzz/corpus. A broken property or a
# sanitizer report fails the run and leaves the input in the build folder.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     default 30
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-30}"
build="${TURMLABOR_FUZZ_BUILD_DIR:-$root/build-fuzz}"
cd "$root"
cmake --preset fuzz -B "$build" -DTURMLABOR_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz_targets
# One target at a time, each on a core of its own.
ctest --preset fuzz --test-dir "$build"
