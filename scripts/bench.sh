#!/usr/bin/env bash
# Builds and runs the benchmark of the stack operations at small and large sizes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
"${TURMLABOR_BUILD_DIR:-$root/build}/bench/stack_bench"
