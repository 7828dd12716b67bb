#!/usr/bin/env bash
# Builds a Release and writes the Debian package turmlabor_<version>_<arch>.deb into
# the build folder ($TURMLABOR_BUILD_DIR, default build/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TURMLABOR_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB -B "$build")
ls "$build"/turmlabor_*.deb
