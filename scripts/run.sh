#!/usr/bin/env bash
# Installs what building and running Turmlabor needs (not the test tools), builds the
# program alone and starts it. A later run with nothing changed starts it at once.
#   scripts/run.sh          the desktop program
#   scripts/run.sh --web    the browser version, served on this computer only
#                           (127.0.0.1); it prints the address to open
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if [[ "${1:-}" == --web ]]; then
  "$root/scripts/install-deps.sh" web
  TURMLABOR_BUILD_DIR="${TURMLABOR_BUILD_DIR:-$root/build-web}" "$root/scripts/build-web.sh"
  site="${TURMLABOR_BUILD_DIR:-$root/build-web}/Turmlabor-web"
  port="${TURMLABOR_WEB_PORT:-8040}"
  echo "Turmlabor im Browser: http://127.0.0.1:$port/  (beenden mit Strg+C)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi
build="${TURMLABOR_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" run
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  (cd "$root" && cmake --preset linux -B "$build" >/dev/null)
fi
cmake --build "$build" -j "$(nproc)" --target turmlabor
exec "$build/app/turmlabor"
