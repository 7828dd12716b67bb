#!/usr/bin/env bash
# Builds the whole suite with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan (or $TURMLABOR_ASAN_BUILD_DIR) and runs every test under it; any report
# fails the run. Leaks inside system libraries are suppressed (tests/sanitizers/lsan.supp).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TURMLABOR_ASAN_BUILD_DIR:-$root/build-asan}"
# (The benchmark is not built here.) The test preset sets the sanitizers' options and
# leaves out the package checks: they look at files, not at the program's behaviour, and
# run in the normal build only (a sanitized binary would also depend on the sanitizer
# runtimes).
TURMLABOR_PRESET=sanitizers TURMLABOR_BUILD_DIR="$build" "$root/scripts/build.sh"
cd "$root"
ctest --preset sanitizers --test-dir "$build"
