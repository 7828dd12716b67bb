#!/usr/bin/env bash
# Measures what a user waits for, at 10 to 1,000,000 elements, on a Release build:
# offscreen, and in a virtual X server when xvfb-run is there. Prints a table and one
# "GOAL <name> <value> <limit> ok|MISSED" line per goal. Not a test: CI never runs it.
#   scripts/bench.sh [--quick]     --quick: fewer rounds, under 3 minutes
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TURMLABOR_BENCH_BUILD_DIR:-$root/build-bench}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target stack_bench
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/stack_bench" "$@"
if command -v xvfb-run >/dev/null; then
  echo "== Xvfb"
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/stack_bench" "$@"
fi
