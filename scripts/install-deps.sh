#!/usr/bin/env bash
# Installs what Turmlabor needs on Debian 12, for one purpose:
#   install-deps.sh run       building and running the program (the run command)
#   install-deps.sh package   that, and building the Debian package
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
test=(
  pkg-config xvfb xauth xdotool x11-utils imagemagick
  fonts-dejavu-core lintian desktop-file-utils appstream
  python3 python3-pefile strace dbus-x11
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  clang libclang-rt-14-dev
  libxcb-damage0-dev # the start-up benchmark watches the X server draw
  # Windows: MinGW, Qt's source and the tools to build it, the installer, Wine.
  binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix
  ninja-build perl patch nsis wine wine64 openbox fonts-freefont-ttf
  # A real screen reader with speech that goes nowhere: Orca, speech-dispatcher, eSpeak NG.
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4
)

case "${1:-test}" in
  run) packages=("${run[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  test) packages=("${run[@]}" "${package[@]}" "${test[@]}") ;;
  *)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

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
