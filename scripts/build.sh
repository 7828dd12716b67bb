#!/usr/bin/env bash
# Configures and builds Turmlabor into ./build (or $TURMLABOR_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TURMLABOR_BUILD_DIR:-$root/build}"
werror=OFF
if [[ "${CI:-}" == "true" ]]; then
  werror=ON
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTURMLABOR_WERROR="$werror"
cmake --build "$build" -j "$(nproc)"
