#!/usr/bin/env bash
# release.sh away from Debian 12 (Debian 13 and later): the Windows and browser versions
# are built from Debian 12's Qt 6.4.2 source, which our patches are for, and a package
# built on Debian 12 installs on Debian 12 and 13 alike. So the whole release is built in
# a Debian 12 root (mmdebstrap, minbase), kept in /var/cache/turmlabor/release-bookworm
# with its Qt builds for the next release, and dist/ is copied out. Making and entering
# the root needs root: sudo asks for the password once.
#   scripts/lib/release-in-debian12.sh DIST_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
dist="$1"
"$root/scripts/install-deps.sh" release-root
# The checkout as it is, committed or not, cloned by its owner (root would leave files of
# its own in the checkout's .git).
source "$root/tests/fresh/debian_root.sh"
copy="$(mktemp -d)"
trap 'rm -rf "$copy"' EXIT
clone_checkout_as_it_is "$root" "$copy/src"
# What release.sh hands on, kept off every command line (the signing password).
settings=(TURMLABOR_MAKER TURMLABOR_MAKER_LINE TURMLABOR_WEB_ADDRESS TURMLABOR_MAINTAINER
  TURMLABOR_SIGN_PFX TURMLABOR_SIGN_PASSWORD TURMLABOR_SIGN_TIMESTAMP)
inner=(bash "$root/scripts/lib/release-in-debian12-as-root.sh" "$copy/src" "$dist" "$(id -u)" "$(id -g)")
if [[ $(id -u) -eq 0 ]]; then
  "${inner[@]}"
else
  echo "Turmlabor: this is not Debian 12, so the release is built in a Debian 12 root; making it needs root, so sudo may ask for your password." >&2
  sudo --preserve-env="$(
    IFS=,
    echo "${settings[*]}"
  )" "${inner[@]}"
fi
