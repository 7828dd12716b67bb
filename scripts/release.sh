#!/usr/bin/env bash
# Builds every download of Turmlabor into one folder, dist/ (or $TURMLABOR_DIST_DIR):
#   turmlabor_<version>_amd64.deb        Debian and Ubuntu (scripts/package.sh)
#   Turmlabor-<version>-setup.exe        Windows, the German installer
#   Turmlabor-<version>.msi              Windows, for Group Policy and Intune
#   Turmlabor-<version>-portable.zip     Windows, without installing
#   Turmlabor-<version>-web.zip          the browser version, for the school's web server
#   LIESMICH.txt                         which file is for which device, in German
#   SHA256SUMS                           the sums of all of them
# Installs what it needs first; the first time it also builds Qt for Windows and for
# WebAssembly once (kept in ~/.cache/turmlabor). Away from Debian 12 it builds it all in
# a Debian 12 root (scripts/lib/release-in-debian12.sh). The maker settings (TURMLABOR_MAKER,
# TURMLABOR_MAKER_LINE, TURMLABOR_WEB_ADDRESS, TURMLABOR_MAINTAINER) and the signing
# settings (TURMLABOR_SIGN_PFX, TURMLABOR_SIGN_PASSWORD) are handed on when set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
dist="$(realpath -m "${TURMLABOR_DIST_DIR:-$root/dist}")"
builds="$root/build-release"
if [[ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" != bookworm ||
  -n "${TURMLABOR_RELEASE_IN_ROOT:-}" ]]; then
  # Elsewhere than Debian 12: in a Debian 12 root (TURMLABOR_RELEASE_IN_ROOT=1 asks for
  # that on Debian 12 too).
  exec "$root/scripts/lib/release-in-debian12.sh" "$dist"
fi
"$root/scripts/install-deps.sh" package windows web
require_qt_6_4_2 "The Windows and browser versions" # before anything is built

echo "== the Debian package" >&2
deb="$(TURMLABOR_PACKAGE_DIR="$builds/package" "$root/scripts/package.sh" | tail -n 1)"
read_build_facts "$builds/package"
release="$TURMLABOR_RELEASE"
echo "== the Windows setup, MSI and portable zip" >&2
TURMLABOR_BUILD_DIR="$builds/windows" "$root/scripts/build-windows.sh" >/dev/null
echo "== the browser version" >&2
TURMLABOR_BUILD_DIR="$builds/web" "$root/scripts/build-web.sh" >/dev/null

rm -rf "$dist"
mkdir -p "$dist"
cp "$deb" "$builds/windows/Turmlabor-$release-setup.exe" "$builds/windows/Turmlabor-$release.msi" \
  "$builds/windows/Turmlabor-$release-portable.zip" "$builds/web/Turmlabor-$release-web.zip" \
  "$dist/"
sed -e "s/@RELEASE@/$release/g" -e "s/@DEB@/$(basename "$deb")/g" \
  "$root/data/release/LIESMICH.txt.in" >"$dist/LIESMICH.txt"
(cd "$dist" && sha256sum -- * >SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
ls -l "$dist"
