#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan (or $TURMLABOR_ASAN_BUILD_DIR) and runs every test under it; any report
# fails the run. Leaks inside system libraries are suppressed (tests/sanitizers/lsan.supp).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TURMLABOR_ASAN_BUILD_DIR:-$root/build-asan}"
# The benchmark is not run here: no need to build it.
TURMLABOR_BUILD_DIR="$build" "$root/scripts/build.sh" -DTURMLABOR_SANITIZE=ON -DTURMLABOR_BENCH=OFF
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
cd "$build"
# The package checks look at files, not at the program's behaviour; they run in the
# normal build only (a sanitized binary would also depend on the sanitizer runtimes).
ctest --output-on-failure --timeout 600 -j 2 --label-exclude '^package$'
