#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit tests, window tests on the
# offscreen platform, end-to-end tests in a virtual X server (also as a screen reader
# reads the program), the package checks; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target for 30 seconds, and
# the Windows build under Wine (its Qt for Windows is built once, 25-45 minutes, and
# kept in ~/.cache/turmlabor), and the browser version in Chromium and Firefox ESR (its Qt
# for WebAssembly likewise, 20-30 minutes).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
(cd "${TURMLABOR_BUILD_DIR:-$root/build}" && ctest --output-on-failure --timeout 300 -j 2)
echo "== the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/sanitize.sh"
echo "== fuzzing the rules"
"$root/scripts/fuzz.sh" 30
echo "== Windows: Turmlabor.exe, its unit tests, the installer, under Wine"
# A maker with umlauts, so the version record and the installer show they carry one.
# Signed with a throw-away certificate authority, so the signatures can be checked.
read_build_facts "${TURMLABOR_BUILD_DIR:-$root/build}"
windows_build="$root/build-windows"
certificate="$windows_build/test-certificate"
rm -rf "$certificate"
"$root/tests/windows-build/make_test_certificate.sh" "$certificate"
TURMLABOR_BUILD_DIR="$windows_build" TURMLABOR_MAKER="$TURMLABOR_SAMPLE_MAKER" \
  TURMLABOR_MAKER_LINE="$TURMLABOR_SAMPLE_MAKER_LINE" TURMLABOR_WEB_ADDRESS=example.org \
  TURMLABOR_SIGN_PFX="$certificate/signing.pfx" \
  TURMLABOR_SIGN_PASSWORD="$(cat "$certificate/password.txt")" \
  "$root/scripts/build-windows.sh"
TURMLABOR_TEST_CA="$certificate/ca.pem" "$root/tests/windows-build/run.sh" "$windows_build"
echo "== the browser version in Chromium and Firefox ESR"
"$root/tests/web/run.sh" "$root/build-web-test"
