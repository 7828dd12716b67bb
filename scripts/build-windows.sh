#!/usr/bin/env bash
# Builds Turmlabor for 64-bit Windows with MinGW against the Qt for Windows that
# scripts/cross-qt.sh builds once, and makes from it:
#   - Turmlabor/                          a folder that runs on a bare Windows
#   - Turmlabor-<version>-portable.zip    that folder, zipped
#   - Turmlabor-<version>-setup.exe       the German installer (NSIS)
#   - Turmlabor-<version>.msi             the same for deployment tools (wixl)
# Also builds the unit tests for Windows (run them with tests/wine/run.sh).
#   - SHA256SUMS                          the sums of the zip, the setup and the MSI
# Output: $TURMLABOR_BUILD_DIR (default build-windows/). The maker settings come from
# TURMLABOR_MAKER, TURMLABOR_MAKER_LINE and TURMLABOR_WEB_ADDRESS when they are set.
# With TURMLABOR_SIGN_PFX and TURMLABOR_SIGN_PASSWORD set, Turmlabor.exe, the projector
# launcher, the setup, its uninstaller and the MSI are signed (scripts/sign-windows.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/build_root.sh"
# On the Debian release its Qt comes from: away from Debian 13, in a root of it.
build_on_debian_release trixie windows "$root/scripts/build-windows.sh" "$@"
"$root/scripts/install-deps.sh" windows
out="$(realpath -m "${TURMLABOR_BUILD_DIR:-$root/build-windows}")"
qt="$("$root/scripts/cross-qt.sh" | tail -n 1)"
forget_build_of_other_qt "$out/cmake" "$qt"

settings=()
for name in TURMLABOR_MAKER TURMLABOR_MAKER_LINE TURMLABOR_WEB_ADDRESS; do
  if [[ -n "${!name:-}" ]]; then
    settings+=("-D$name=${!name}")
  fi
done
# The preset windows, with this machine's Qt for Windows and where its host's Qt keeps
# its CMake files.
(cd "$root" && TURMLABOR_QT="$qt" cmake --preset windows -B "$out/cmake" \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DTURMLABOR_WERROR="$(werror_setting)" "${settings[@]}") >"$out/configure.log" || {
  cat "$out/configure.log"
  exit 1
}
cmake --build "$out/cmake" -j "$(nproc)"
read_build_facts "$out/cmake"
release="$TURMLABOR_RELEASE"

# The folder that runs on a bare Windows, as CMake lays it out (the program, the plugins,
# Qt's German texts and every DLL they import), stripped.
app="$out/Turmlabor"
rm -rf "$app"
cmake --install "$out/cmake" --prefix "$app" --strip >/dev/null
signing=false
if [[ -n "${TURMLABOR_SIGN_PFX:-}" ]]; then
  signing=true
  "$root/scripts/sign-windows.sh" "$app/Turmlabor.exe"
  "$root/scripts/sign-windows.sh" "$app/Turmlabor-Beamer.exe"
fi

# The portable zip: the folder as it is.
zip_file="$out/Turmlabor-$release-portable.zip"
rm -f "$zip_file"
(cd "$out" && cmake -E tar cf "$zip_file" --format=zip Turmlabor)

# The installer.
setup="$out/Turmlabor-$release-setup.exe"
"$root/scripts/make-setup.sh" "$app" "$out/cmake/windows/settings.nsh" "$setup"
if $signing; then
  "$root/scripts/sign-windows.sh" "$setup"
fi

# The MSI, for Group Policy and Intune: the same folder, the version in the three
# numbers that MSI compares.
msi="$out/Turmlabor-$release.msi"
"$root/scripts/make-msi.sh" "$app" "$TURMLABOR_MSI_VERSION" "$TURMLABOR_MAKER" \
  "$TURMLABOR_WEB_ADDRESS" "$msi"
if $signing; then
  "$root/scripts/sign-windows.sh" "$msi"
fi
(cd "$out" && sha256sum "$(basename "$zip_file")" "$(basename "$setup")" "$(basename "$msi")" >SHA256SUMS)

echo "Windows program folder: $app"
echo "Portable zip:           $zip_file"
echo "Installer:              $setup"
echo "MSI:                    $msi"
