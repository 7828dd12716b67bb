#!/usr/bin/env bash
# Tests the browser version in Chromium and Firefox ESR, each a real window in an X
# server of its own: builds the test build (with the report of what a user sees), installs
# the pinned puppeteer-core (no browser download) and runs the tests with node's runner.
#   tests/web/run.sh WEB_TEST_BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
out="$(realpath -m "$1")"
TURMLABOR_BUILD_DIR="$out" "$root/scripts/build-web.sh" --test
(cd "$here" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
mkdir -p "$out/screenshots"
export TURMLABOR_WEB_SITE="$out/Turmlabor-web" TURMLABOR_WEB_SCREENSHOTS="$out/screenshots"
xvfb-run -a -s "-screen 0 1280x1024x24" node --test --test-concurrency=1 "$here/browser.test.mjs" \
  "$here/touch.test.mjs" "$here/screen_reader.test.mjs" "$here/offline.test.mjs" "$here/webkit.test.mjs"
# Orca reading the browser version in Chromium, in the screen-reader session the
# desktop's Orca check uses.
"$root/tests/support/with_screen_reader_bus.sh" /usr/bin/python3 "$here/check_orca_browser.py" \
  "$TURMLABOR_WEB_SITE"
