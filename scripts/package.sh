#!/usr/bin/env bash
# Builds the Debian package turmlabor_<version>_<arch>.deb in a folder of its own
# ($TURMLABOR_PACKAGE_DIR, default build-package/), from a Release build of the program
# alone, with Debian's default build flags (hardening) and stripped as Debian strips, and
# checks it with lintian. Installs what that needs first.
# The maker settings come from the environment when they are set:
#   TURMLABOR_MAKER, TURMLABOR_MAKER_LINE, TURMLABOR_WEB_ADDRESS, TURMLABOR_MAINTAINER
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TURMLABOR_PACKAGE_DIR:-$root/build-package}"
"$root/scripts/install-deps.sh" package

settings=()
for name in TURMLABOR_MAKER TURMLABOR_MAKER_LINE TURMLABOR_WEB_ADDRESS TURMLABOR_MAINTAINER; do
  if [[ -n "${!name:-}" ]]; then
    settings+=("-D$name=${!name}")
  fi
done
# Debian's defaults: fortify, stack protector, relro, bindnow.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS, where _FORTIFY_SOURCE is.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" \
  -DTURMLABOR_BENCH=OFF -DCMAKE_STRIP="$root/scripts/debian-strip.sh" "${settings[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/turmlabor_*.deb
(cd "$build" && cpack -G DEB -B "$build" >/dev/null)
deb="$(ls "$build"/turmlabor_*.deb)"
# Debian's own judgement of the package; an error stops here.
verdict=0
remarks="$(lintian --fail-on error "$deb" 2>&1)" || verdict=$?
[[ -z "$remarks" ]] || grep -v 'running with root privileges' <<<"$remarks" >&2 || true
((verdict == 0)) || { echo "lintian finds errors in $deb" >&2; exit 1; }
echo "$deb"
