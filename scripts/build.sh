#!/usr/bin/env bash
# Configures and builds Turmlabor into ./build (or $TURMLABOR_BUILD_DIR) with the CMake
# preset linux (or $TURMLABOR_PRESET: scripts/sanitize.sh gives sanitizers). Extra
# arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
build="${TURMLABOR_BUILD_DIR:-$root/build}"
cd "$root"
cmake --preset "${TURMLABOR_PRESET:-linux}" -B "$build" -DTURMLABOR_WERROR="$(werror_setting)" "$@"
cmake --build "$build" -j "$(nproc)"
