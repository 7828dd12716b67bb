#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (window tests on the offscreen
# platform, the end-to-end test in a virtual X server).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "${TURMLABOR_BUILD_DIR:-$root/build}"
ctest --output-on-failure --timeout 300 -j 2
