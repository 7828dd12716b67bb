#!/usr/bin/env bash
# Tests the browser version: builds the test build (with the report of what a user sees)
# and runs the CTest tests labelled browser in it (tests/web/CMakeLists.txt): Chromium and
# Firefox ESR, each a real window in an X server of its own; a tablet and a phone; the
# screen reader's view and Orca; without the network; WebKit.
#   tests/web/run.sh WEB_TEST_BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(realpath -m "$1")"
TURMLABOR_BUILD_DIR="$out" "$root/scripts/build-web.sh" --test
cd "$root"
ctest --preset browser --test-dir "$out/cmake"
