#!/usr/bin/env bash
# Builds every download of Turmlabor into one folder, dist/ (or $TURMLABOR_DIST_DIR):
#   turmlabor_<version>_amd64.deb        Debian and Ubuntu (scripts/package.sh)
#   Turmlabor-<version>-setup.exe        Windows, the German installer
#   Turmlabor-<version>.msi              Windows, for Group Policy and Intune
#   Turmlabor-<version>-portable.zip     Windows, without installing
#   Turmlabor-<version>-web.zip          the browser version, for the school's web server
#   Turmlabor-Arbeitsblatt.pdf, …-Loesungen.pdf, …-Kurzanleitung.pdf
#                                        the lesson's pages (scripts/make-worksheets.sh)
#   LIESMICH.txt                         which file is for which device, in German
#   SHA256SUMS                           the sums of all of them
# Each is built on the Debian release it belongs to, here or in a root of that release
# (scripts/lib/build_root.sh; sudo asks for the password where a root is needed): the
# package on Debian 12, so that it installs on 12 and 13 alike; the Windows downloads on
# Debian 13's Qt 6.8; the browser version on Debian 13's Qt 6.8 too. The first time it also
# builds Qt for Windows and for WebAssembly once (kept in ~/.cache/turmlabor). The maker
# settings (TURMLABOR_MAKER, TURMLABOR_MAKER_LINE, TURMLABOR_WEB_ADDRESS,
# TURMLABOR_MAINTAINER) and the signing settings (TURMLABOR_SIGN_PFX,
# TURMLABOR_SIGN_PASSWORD) are handed on when set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/build_root.sh"
dist="$(realpath -m "${TURMLABOR_DIST_DIR:-$root/dist}")"
builds="$root/build-release"

# Each part: its release, what it installs, its title, its script, its build folder.
parts=(
  "bookworm package the-Debian-package package.sh TURMLABOR_PACKAGE_DIR=$builds/package"
  "trixie windows the-Windows-setup,-MSI-and-portable-zip build-windows.sh TURMLABOR_BUILD_DIR=$builds/windows"
  "trixie web the-browser-version build-web.sh TURMLABOR_BUILD_DIR=$builds/web"
)
# What the parts built here need, installed first; then the parts in a root, one after
# another; then those here. So sudo asks at most once where its password is kept for
# a while (Debian's default: 15 minutes), as the long builds come last.
here_purposes=()
for part in "${parts[@]}"; do
  read -r suite purpose _ <<<"$part"
  [[ "$suite" == "$(host_codename)" ]] && here_purposes+=("$purpose")
done
"$root/scripts/install-deps.sh" "${here_purposes[@]}" build-root
build_part() { # SUITE PURPOSE TITLE SCRIPT SETTING
  echo "== ${3//-/ }" >&2
  (
    export "$5"
    run_in_debian_release "$1" "$2" "$root/scripts/$4" >/dev/null
  )
}
for in_a_root in true false; do
  for part in "${parts[@]}"; do
    read -r suite purpose title script setting <<<"$part"
    needs_a_root=false
    [[ "$suite" != "$(host_codename)" ]] && needs_a_root=true
    if [[ "$needs_a_root" == "$in_a_root" ]]; then
      build_part "$suite" "$purpose" "$title" "$script" "$setting"
    fi
  done
done
deb="$(ls "$builds/package"/turmlabor_*.deb)"
read_build_facts "$builds/package"
release="$TURMLABOR_RELEASE"

rm -rf "$dist"
mkdir -p "$dist"
cp "$deb" "$builds/windows/Turmlabor-$release-setup.exe" "$builds/windows/Turmlabor-$release.msi" \
  "$builds/windows/Turmlabor-$release-portable.zip" "$builds/web/Turmlabor-$release-web.zip" \
    "$dist/"
"$root/scripts/make-worksheets.sh" "$builds/unterricht" >/dev/null
for page in Arbeitsblatt Loesungen Kurzanleitung; do
  cp "$builds/unterricht/${page,,}.pdf" "$dist/Turmlabor-$page.pdf"
done
sed -e "s/@RELEASE@/$release/g" -e "s/@DEB@/$(basename "$deb")/g" \
  "$root/data/release/LIESMICH.txt.in" >"$dist/LIESMICH.txt"
(cd "$dist" && sha256sum -- * >SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
ls -l "$dist"
