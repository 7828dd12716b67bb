#!/usr/bin/env bash
# Installs what Turmlabor needs on Debian 12, for one purpose:
#   install-deps.sh run       building and running the program (the run command)
#   install-deps.sh package   that, and building the Debian package
#   install-deps.sh web       building the browser version (Qt's source, emscripten)
#   install-deps.sh qt        building both Qt builds (Qt's source, MinGW, emscripten),
#                             so the test command can start them before the rest is in
#   install-deps.sh test      everything the test command needs (the default)
# Idempotent: packages that are already there are left alone, and apt is only asked
# when something is missing.
set -euo pipefail

run=(
  g++ cmake make
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libxkbcommon-x11-0 libxcb-cursor0
  fonts-liberation qt6-translations-l10n
)
package=(dpkg-dev fakeroot)
# The browser version: Qt built from Debian's source with Debian's emscripten.
web=(
  g++ cmake ninja-build perl patch dpkg-dev qt6-base-dev qt6-base-dev-tools
  fonts-liberation qt6-translations-l10n emscripten python3
)
# Both Qt builds, for Windows and the browser.
qt=(
  g++ cmake ninja-build perl patch dpkg-dev qt6-base-dev qt6-base-dev-tools
  binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix
  emscripten python3
)
test=(
  pkg-config xvfb xauth xdotool x11-utils imagemagick
  fonts-dejavu-core lintian desktop-file-utils appstream
  python3 python3-pefile strace dbus-x11
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev
  libxcb-damage0-dev # the start-up benchmark watches the X server draw
  # Windows: MinGW, Qt's source and the tools to build it, the installer, Wine.
  binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix
  ninja-build perl patch nsis wine wine64 openbox osslsigncode openssl
  msitools wixl fonts-wine # the MSI, and Windows' own dialog font under Wine
  # A real screen reader with speech that goes nowhere: Orca, speech-dispatcher, eSpeak NG.
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4
  # The browser version, and the browsers it is tested in (driven by puppeteer-core
  # from npm, which downloads no browser of its own); WebKit, Safari's engine, as
  # WebKitGTK's MiniBrowser driven through WebKitWebDriver.
  emscripten chromium firefox-esr nodejs webkit2gtk-driver
)

case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  web) packages=("${web[@]}") ;;
  qt) packages=("${qt[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${qt[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [run|package|web|qt|test]" >&2
    exit 2
    ;;
esac

# The Windows build compiles Debian's own Qt source, which apt fetches from a deb-src
# entry for the suite the host's Qt comes from.
needs_qt_source=false
[[ "${1:-test}" == test || "${1:-}" == web || "${1:-}" == qt ]] && needs_qt_source=true

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

source_list=/etc/apt/sources.list.d/turmlabor-deb-src.sources
add_source=false
if $needs_qt_source && ! grep -rqs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  add_source=true
fi

if ((${#missing[@]} == 0)) && ! $add_source; then
  exit 0
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
export DEBIAN_FRONTEND=noninteractive
if $add_source; then
  suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  echo "Adding Debian's source packages for $suite to apt ($source_list), for Qt's source"
  as_root tee "$source_list" >/dev/null <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suite
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
fi
as_root apt-get update -qq
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
