#!/usr/bin/env bash
# Fetches Debian's source of the installed package BINARY, of the very version installed,
# into the folder DIR, and prints the path of its .dsc. apt checks every file against
# Debian's signed index of sources, so nothing fetched is taken on trust; it needs a
# deb-src entry for the release (scripts/install-deps.sh adds one where a build needs it).
# The Qt builds unpack Qt's whole source from it (common.sh); the Linux build takes two
# headers of Qt's Wayland support from it (platform/wayland/CMakeLists.txt).
#   debian-source.sh BINARY DIR
set -euo pipefail
binary="$1" dir="$2"
read -r source version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' "$binary")
if ! apt-get source --print-uris "$source=$version" >/dev/null 2>&1; then
  echo "apt finds no source of $source $version (the source of $binary): run scripts/install-deps.sh, which adds Debian's source entry" >&2
  exit 1
fi
mkdir -p "$dir"
(cd "$dir" && apt-get source --download-only -qq "$source=$version") >&2
echo "$dir/${source}_${version#*:}.dsc"
