#!/usr/bin/env bash
# Builds Qt's base module for 64-bit Windows once, from Debian 13's own qt6-base source
# (Qt 6.8, a line its makers support for years) with Debian 13's MinGW-w64 and Qt tools,
# and installs it into a cache folder outside the checkout. A later call finds it
# there and does nothing. Prints the folder on its last line. Away from Debian 13 it
# builds in a Debian 13 root (scripts/lib/build_root.sh); the folder is the same.
#
#   TURMLABOR_WINDOWS_QT   where Qt for Windows goes
#                          (default ~/.cache/turmlabor/qt-<version>-mingw-w64-<recipe>)
#
# The first build runs about 960 steps, the longest part of a fresh machine's test
# command, and needs about 3 GB of room while it runs. The Qt folder keeps the Debian
# version and the patches it was built with in turmlabor-qt-source.txt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/build_root.sh"
build_on_debian_release trixie windows "$root/scripts/cross-qt.sh" "$@"

# Bump when the configuration below changes, so an older cached Qt is not reused.
recipe=3
require_qt_version 6.8.2 "Qt for Windows"
use_cached_qt mingw-w64 "$recipe" "${TURMLABOR_WINDOWS_QT:-}"
cache="$qt_cache" upstream="$qt_upstream" prefix="$qt_prefix"

work="$(mktemp -d "${TMPDIR:-/tmp}/turmlabor-cross-qt.XXXXXX")"
log="$cache/qt-windows-build.log"
mkdir -p "$cache"
trap 'rm -rf "$work"' EXIT
echo "Building Qt $upstream for Windows in $work (about 960 steps; log: $log)" >&2
unpack_qt_source "$work"
patch -d "$work/src" -p1 -s <"$root/cmake/windows/qt-6.8.2-windows.patch"

# Only what Turmlabor and its tests use: Core, Gui, Widgets, Test and the windows,
# offscreen and minimal platform plugins, with Qt's bundled third-party libraries
# (MinGW has none of them). Debian's source has no wintab, so no tablet events. Fonts
# through GDI, as always: no Direct2D, and no DirectWrite 3, with which Qt 6.8 would
# make DirectWrite the font database (MS Sans Serif, the program's font, is a GDI font).
# The classic Windows style alone: the windows are drawn in it on Windows 10 and 11.
mapfile -t features < <(qt_feature_arguments opengl opengl_desktop opengl_dynamic opengles2 \
  direct2d directwrite3 style-windows11 tabletevent jpeg gif ico)

cmake -S "$work/src" -B "$work/build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DINPUT_opengl=no \
  "${features[@]}" >"$work/configure.log" 2>&1 || {
  tail -40 "$work/configure.log"
  exit 1
}
build_with_progress "Qt for Windows" "$work/build" "$log"
{
  echo "Built from Debian's source and patches:"
  cat "$work/qt-source.txt"
} >>"$log"
rm -rf "$prefix"
cmake --install "$work/build" --strip >>"$log"
cp "$work/qt-source.txt" "$prefix/turmlabor-qt-source.txt"
touch "$prefix/.turmlabor-complete"
echo "$prefix"
