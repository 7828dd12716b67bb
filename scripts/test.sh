#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: unit tests, window tests on the
# offscreen platform, end-to-end tests in a virtual X server (also as a screen reader
# reads the program), the package checks; then the whole suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target for 30 seconds, and
# the Windows build under Wine and the browser version in Chromium and Firefox ESR.
#
# Qt for Windows and Qt for WebAssembly are built once and kept in ~/.cache/turmlabor.
# When they are not there yet, both builds start first, in the background and at a lower
# priority, while the packages install and the Linux, sanitizer and fuzz steps run: those
# leave cores idle often enough (downloads, X servers, the screen reader, the package
# tools) for the builds to fill them. Qt for Windows, the longer, gets the larger share;
# Qt for WebAssembly, at the lowest priority, fills what the rest leaves idle (the
# Windows steps under Wine use about one core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
started=$SECONDS
# Prints how long the command has run, before each group of steps.
step() { echo "== $* ($(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s in)"; }

# A Qt build in the background, in a process group of its own so that it ends with
# this script; its progress lines go to stderr, the folder it made into a file. Job
# control gives it the group, in this session: a session of its own (setsid) would put
# it into a scheduling group of its own on kernels that group by session, where its
# niceness would count for nothing against the steps in the foreground.
qt_logs="$(mktemp -d "${TMPDIR:-/tmp}/turmlabor-qt-builds.XXXXXX")"
background=()
start_qt_build() { # NAME NICENESS SCRIPT
  set -m
  nice -n "$2" "$3" >"$qt_logs/$1" </dev/null &
  background+=($!)
  set +m
}
finish_qt_build() { # NAME PID
  if ! wait "$2"; then
    echo "the $1 Qt build failed (its log is in ~/.cache/turmlabor)" >&2
    exit 1
  fi
}
cleanup() {
  local pid
  for pid in "${background[@]}"; do
    kill -- "-$pid" 2>/dev/null || true
  done
  rm -rf "$qt_logs"
}
trap cleanup EXIT

step "the packages the Qt builds need"
"$root/scripts/install-deps.sh" qt
start_qt_build windows 10 "$root/scripts/cross-qt.sh"
windows_qt=${background[-1]}
start_qt_build wasm 19 "$root/scripts/wasm-qt.sh"
wasm_qt=${background[-1]}

step "the other packages"
"$root/scripts/install-deps.sh" test
step "the Linux build and its suite"
"$root/scripts/build.sh"
(cd "$root" && ctest --preset linux --test-dir "${TURMLABOR_BUILD_DIR:-$root/build}")
step "the suite under AddressSanitizer and UndefinedBehaviorSanitizer"
"$root/scripts/sanitize.sh"
step "fuzzing the rules"
"$root/scripts/fuzz.sh" 30

# The Windows and the browser part each need their Qt: whichever is there first runs
# first, while the other Qt still builds beside it and fills what it leaves idle.
windows_part() {
  step "Windows: Turmlabor.exe, its unit tests, the installer, under Wine"
  finish_qt_build Windows "$windows_qt"
  # A maker with umlauts, so the version record and the installer show they carry one.
  # Signed with a throw-away certificate authority, so the signatures can be checked.
  read_build_facts "${TURMLABOR_BUILD_DIR:-$root/build}"
  local windows_build="$root/build-windows"
  local certificate="$windows_build/test-certificate"
  rm -rf "$certificate"
  "$root/tests/wine/make_test_certificate.sh" "$certificate"
  TURMLABOR_BUILD_DIR="$windows_build" TURMLABOR_MAKER="$TURMLABOR_SAMPLE_MAKER" \
    TURMLABOR_MAKER_LINE="$TURMLABOR_SAMPLE_MAKER_LINE" TURMLABOR_WEB_ADDRESS=example.org \
    TURMLABOR_SIGN_PFX="$certificate/signing.pfx" \
    TURMLABOR_SIGN_PASSWORD="$(cat "$certificate/password.txt")" \
    "$root/scripts/build-windows.sh"
  TURMLABOR_TEST_CA="$certificate/ca.pem" "$root/tests/wine/run.sh" "$windows_build"
}
web_part() {
  step "the browser version in Chromium and Firefox ESR"
  finish_qt_build WebAssembly "$wasm_qt"
  "$root/tests/web/run.sh" "$root/build-web-test"
}
while kill -0 "$windows_qt" 2>/dev/null && kill -0 "$wasm_qt" 2>/dev/null; do
  sleep 1
done
if kill -0 "$windows_qt" 2>/dev/null; then
  web_part
  windows_part
else
  windows_part
  web_part
fi
step "every test passed"
