#!/usr/bin/env bash
# Builds Qt's base module for WebAssembly once, from Debian's own qt6-base source (the
# version the Linux build uses) with Debian's emscripten and the host's Qt tools, and
# installs it into a cache folder outside the checkout, next to Qt for Windows. A later
# call finds it there and does nothing. Prints the folder on its last line; progress
# (steps done of all, elapsed minutes) goes to stderr while it builds.
#
#   TURMLABOR_WASM_QT   where Qt for WebAssembly goes
#                       (default ~/.cache/turmlabor/qt-<version>-wasm-<recipe>)
#
# The first build takes about 13 minutes alone on two cores (834 steps); the installed
# Qt is about 60 MB.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/build_root.sh"
# Debian 12's Qt source, which our patches are for: away from Debian 12, in a root of it.
build_on_debian_release bookworm web "$root/scripts/wasm-qt.sh" "$@"

# Bump when the configuration below changes, so an older cached Qt is not reused.
recipe=5
require_qt_version 6.4.2 "Qt for WebAssembly"
use_cached_qt wasm "$recipe" "${TURMLABOR_WASM_QT:-}"
cache="$qt_cache" upstream="$qt_upstream" prefix="$qt_prefix"

use_debian_emscripten "$cache"
work="$(mktemp -d "${TMPDIR:-/tmp}/turmlabor-wasm-qt.XXXXXX")"
log="$cache/qt-wasm-build.log"
trap 'rm -rf "$work"' EXIT
echo "Building Qt $upstream for WebAssembly in $work (834 steps; log: $log)" >&2
unpack_qt_source "$work"
patch -d "$work/src" -p1 -s <"$root/cmake/qt-6.4.2-lean.patch"
patch -d "$work/src" -p1 -s <"$root/cmake/web/qt-6.4.2-wasm-fonts.patch"

# Only what Turmlabor uses: Core, Gui and Widgets, single-threaded, with Qt's bundled
# third-party libraries, without asyncify (no window runs an event loop of its own, so
# nothing needs to suspend the program inside a handler), and without the features Qt
# for Windows leaves out, except two the browser backend needs: its drag and drop reads
# the MIME types, and its OpenGL widgets want the file system model. OpenGL stays: the
# browser backend draws through WebGL. Qt leaves precompiled headers off for WebAssembly
# unless asked; they work with Debian's emscripten and save a third of the build.
mapfile -t features < <(qt_feature_arguments --keep mimetype filesystemmodel -- \
  thread testlib jpeg gif)
features+=(-DFEATURE_precompile_header=ON)

cmake -S "$work/src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$EMSCRIPTEN_TOOLCHAIN" \
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  "${features[@]}" >"$log" 2>&1 || {
  tail -40 "$log" >&2
  exit 1
}
build_with_progress "Qt for WebAssembly" "$work/build" "$log.build"
cat "$log.build" >>"$log" && rm -f "$log.build"
rm -rf "$prefix"
cmake --install "$work/build" >>"$log"
touch "$prefix/.turmlabor-complete"
echo "$prefix"
