#!/usr/bin/env bash
# The root's part of scripts/lib/release-in-debian12.sh: runs as root.
#   release-in-debian12-as-root.sh CLONE DIST_DIR OWNER_UID OWNER_GID
# CLONE: the checkout as it is, cloned by its owner; copied into the root.
set -euo pipefail
clone="$1" dist="$2" owner="$3:$4"
source "$clone/tests/fresh/debian_root.sh"
# Inside the root release.sh is on Debian 12 and builds there.
unset TURMLABOR_RELEASE_IN_ROOT
dir=/var/cache/turmlabor/release-bookworm
if [[ ! -f "$dir/.turmlabor-ready" ]]; then
  echo "== a Debian 12 root for the release (once)" >&2
  rm -rf --one-file-system "$dir"
  mkdir -p "$dir"
  unpack_fresh_root bookworm "$dir"
  touch "$dir/.turmlabor-ready"
fi
# This checkout in place of the last release's.
rm -rf --one-file-system "$dir/src"
cp -a "$clone" "$dir/src"
chown -R 0:0 "$dir/src"
# The settings go in by a file only root can read, not on a command line.
umask 077
: >"$dir/release.env"
for name in TURMLABOR_MAKER TURMLABOR_MAKER_LINE TURMLABOR_WEB_ADDRESS TURMLABOR_MAINTAINER \
  TURMLABOR_SIGN_PASSWORD TURMLABOR_SIGN_TIMESTAMP; do
  if [[ -v $name ]]; then
    printf 'export %s=%q\n' "$name" "${!name}" >>"$dir/release.env"
  fi
done
if [[ -n "${TURMLABOR_SIGN_PFX:-}" ]]; then
  cp "$TURMLABOR_SIGN_PFX" "$dir/release.pfx"
  echo "export TURMLABOR_SIGN_PFX=/release.pfx" >>"$dir/release.env"
fi
trap 'rm -f "$dir/release.env" "$dir/release.pfx"' EXIT
umask 022
in_root "$dir" bash -euc '. /release.env; exec /src/scripts/release.sh'
rm -rf "$dist"
mkdir -p "$dist"
cp "$dir/src/dist/"* "$dist/"
chown -R "$owner" "$dist"
