#!/usr/bin/env bash
# Configures and builds Turmlabor into ./build (or $TURMLABOR_BUILD_DIR). Extra
# arguments go to CMake (scripts/sanitize.sh passes -DTURMLABOR_SANITIZE=ON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
build="${TURMLABOR_BUILD_DIR:-$root/build}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTURMLABOR_WERROR="$(werror_setting)" "$@"
cmake --build "$build" -j "$(nproc)"
