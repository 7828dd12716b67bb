#!/usr/bin/env bash
# Installs what is missing, builds and starts Turmlabor.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${TURMLABOR_BUILD_DIR:-$root/build}/app/turmlabor" "$@"
