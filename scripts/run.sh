#!/usr/bin/env bash
# Installs what building and running Turmlabor needs (not the test tools), builds the
# program alone and starts it. A later run with nothing changed starts it at once.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TURMLABOR_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" run
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target turmlabor
exec "$build/app/turmlabor"
