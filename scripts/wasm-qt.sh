#!/usr/bin/env bash
# Builds Qt's base module for WebAssembly once, from Debian 13's own qt6-base source
# (Qt 6.8, the line Qt for Windows is built from too) with Debian 13's emscripten and Qt
# tools, and installs it into a cache folder outside the checkout, next to Qt for
# Windows. A later call finds it there and does nothing. Prints the folder on its last
# line; progress (steps done of all, elapsed minutes) goes to stderr while it builds.
# Away from Debian 13 it builds in a Debian 13 root (scripts/lib/build_root.sh).
#
#   TURMLABOR_WASM_QT   where Qt for WebAssembly goes
#                       (default ~/.cache/turmlabor/qt-<version>-wasm-<recipe>)
#
# The first build runs about 900 steps; the installed Qt is about 60 MB. The Qt folder
# keeps the Debian version and the patches it was built with in turmlabor-qt-source.txt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/build_root.sh"
build_on_debian_release trixie web "$root/scripts/wasm-qt.sh" "$@"

# Bump when the configuration below changes, so an older cached Qt is not reused.
recipe=9
require_qt_version 6.8.2 "Qt for WebAssembly"
use_cached_qt wasm "$recipe" "${TURMLABOR_WASM_QT:-}"
cache="$qt_cache" upstream="$qt_upstream" prefix="$qt_prefix"

use_debian_emscripten "$cache"
work="$(mktemp -d "${TMPDIR:-/tmp}/turmlabor-wasm-qt.XXXXXX")"
log="$cache/qt-wasm-build.log"
trap 'rm -rf "$work"' EXIT
echo "Building Qt $upstream for WebAssembly in $work (about 900 steps; log: $log)" >&2
unpack_qt_source "$work"
patch -d "$work/src" -p1 -s <"$root/cmake/web/qt-6.8.2-wasm-fonts.patch"
patch -d "$work/src" -p1 -s <"$root/cmake/web/qt-6.8.2-wasm-touch.patch"
patch -d "$work/src" -p1 -s <"$root/cmake/web/qt-6.8.2-wasm-focus.patch"

# Only what Turmlabor uses: Core, Gui and Widgets, single-threaded, with Qt's bundled
# third-party libraries, without asyncify (no window runs an event loop of its own, so
# nothing needs to suspend the program inside a handler), and without the features Qt
# for Windows leaves out, except two the browser backend needs: its drag and drop reads
# the MIME types, and its OpenGL widgets want the file system model. OpenGL stays: the
# browser backend's backing store is built only with it, though it draws each window
# into a 2D canvas and never asks for WebGL. Qt leaves precompiled headers off for WebAssembly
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
{
  echo "Built from Debian's source and patches:"
  cat "$work/qt-source.txt"
} >>"$log"
rm -rf "$prefix"
cmake --install "$work/build" >>"$log"
cp "$work/qt-source.txt" "$prefix/turmlabor-qt-source.txt"
touch "$prefix/.turmlabor-complete"
echo "$prefix"
