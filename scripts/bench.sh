#!/usr/bin/env bash
# Measures what a user waits for, at 1 to 1,000,000 elements, on a Release build:
# offscreen, and in a virtual X server of its own when Xvfb is there. Prints a table and
# one "GOAL <name> <value> <limit> ok|MISSED|NOT_MEASURABLE(noise)" line per goal. Not a
# test: CI never runs it.
#   scripts/bench.sh [--quick]     --quick: fewer rounds, about 5 minutes
# Builds into $TURMLABOR_BENCH_BUILD_DIR, else $TURMLABOR_BUILD_DIR, else build-bench/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
build="${TURMLABOR_BENCH_BUILD_DIR:-${TURMLABOR_BUILD_DIR:-$root/build-bench}}"
"$root/scripts/install-deps.sh" bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target stack_bench turmlabor startup_baseline startup_bench
echo "== offscreen"
QT_QPA_PLATFORM=offscreen "$build/bench/stack_bench" "$@"
if command -v Xvfb >/dev/null; then
  # A screen large enough for every program's window side by side, and the messages
  # between them.
  display="$(free_x_display 90)"
  Xvfb "$display" -screen 0 3000x1100x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true' EXIT
  wait_for_x_server "$display"
  echo "== Xvfb $display"
  DISPLAY="$display" QT_QPA_PLATFORM=xcb "$build/bench/stack_bench" "$@"
  # Start-up, the program against a plain window, both with the same surroundings: a
  # runtime directory of their own and no session bus to look for.
  echo "== start-up, Xvfb $display"
  runtime="$(mktemp -d)"
  trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT
  DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" \
    DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$build/bench/startup_bench" "$@" "$build/app/turmlabor" "$build/bench/startup_baseline"
fi
# The browser version, where its Qt for WebAssembly has been built (scripts/wasm-qt.sh).
if compgen -G "${XDG_CACHE_HOME:-$HOME/.cache}/turmlabor/qt-*-wasm-*/.turmlabor-complete" >/dev/null; then
  echo "== the browser version, Chromium in Xvfb"
  "$root/scripts/install-deps.sh" web bench-web
  # The release build and the test build (which reports what a user sees, read by the
  # timing of Push and Pop), each in a folder of its own beside the benchmark's build.
  TURMLABOR_BUILD_DIR="$build/web" "$root/scripts/build-web.sh" >/dev/null
  TURMLABOR_BUILD_DIR="$build/web-test" "$root/scripts/build-web.sh" --test >/dev/null
  (cd "$root/bench" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  xvfb-run -a -s "-screen 0 1280x1024x24" node "$root/bench/web_bench.mjs" \
    "$build/web/Turmlabor-web" "$build/web-test/Turmlabor-web"
  # Over a school's line, served by nginx; compared with an older build's folder where
  # TURMLABOR_BENCH_OLDER_SITE names one (built by that commit's scripts/build-web.sh).
  echo "== the browser version over 10 Mbit/s, served by nginx"
  xvfb-run -a -s "-screen 0 1280x1024x24" node "$root/bench/web_network_bench.mjs" \
    "$build/web/Turmlabor-web" ${TURMLABOR_BENCH_OLDER_SITE:+"$TURMLABOR_BENCH_OLDER_SITE"}
fi
