#!/usr/bin/env bash
# Installs what building, running and testing Turmlabor needs on Debian 12.
# Idempotent: packages that are already there are left alone, and apt is
# only asked when something is missing.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libxkbcommon-x11-0 libxcb-cursor0
  xvfb xauth xdotool x11-utils
  fonts-liberation fonts-dejavu-core qt6-translations-l10n
  dpkg-dev fakeroot lintian desktop-file-utils appstream
  binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 python3 python3-pefile
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
