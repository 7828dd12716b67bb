#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit tests, window tests on the
# offscreen platform, end-to-end tests in a virtual X server (also as a screen reader
# reads the program), the package checks; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for 30 seconds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
(cd "${TURMLABOR_BUILD_DIR:-$root/build}" && ctest --output-on-failure --timeout 300 -j 2)
echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/sanitize.sh"
echo "== fuzzing the rules"
"$root/scripts/fuzz.sh" 30
