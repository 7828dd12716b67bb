#!/usr/bin/env bash
# The root's part of run_in_debian_release (build_root.sh); runs as root.
#   in-build-root.sh SUITE PURPOSE COMMAND...
# The root of release SUITE is kept in /var/cache/turmlabor/build-SUITE: a fresh minimal
# root (debian_root.sh) in which `install-deps.sh PURPOSE` installs what the build needs;
# it holds nothing of ours and is made anew after a week, so that its packages stay
# current. The checkout and the user's cache (where the Qt builds are kept) are put at
# the same places in the root as on the host, so the paths a build writes down hold on
# both sides (the Wine checks run on the host, in the build folder made in the root).
# COMMAND runs as the user who called (sudo's SUDO_UID, else root), in the same folder.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
checkout="$(cd "$here/../.." && pwd)"
suite="$1" purpose="$2"
shift 2
source "$here/debian_root.sh"
"$checkout/scripts/install-deps.sh" build-root

uid="${SUDO_UID:-0}" gid="${SUDO_GID:-0}"
home="$(getent passwd "$uid" | cut -d: -f6)"
cache="${XDG_CACHE_HOME:-$home/.cache}"
mkdir -p "$cache"
chown "$uid:$gid" "$cache"

dir=/var/cache/turmlabor/build-$suite
mkdir -p "$(dirname "$dir")"
# One build at a time makes or changes the root; the builds themselves may overlap.
exec 9>"$dir.lock"
flock 9
if [[ -z "$(find "$dir/.turmlabor-ready" -mtime -7 2>/dev/null)" ]]; then
  echo "Turmlabor: a Debian $suite root for the builds (once a week) in $dir" >&2
  rm -rf --one-file-system "$dir"
  mkdir -p "$dir"
  unpack_fresh_root "$suite" "$dir"
  echo "build-$suite" >"$dir/.turmlabor-apt-cache"
  mkdir -p "$fresh_cache/fresh-apt/build-$suite"
  touch "$dir/.turmlabor-ready"
fi
binds=(--bind "$checkout" --bind "$cache")
# A build folder, package folder or signing certificate outside the checkout.
for name in TURMLABOR_BUILD_DIR TURMLABOR_PACKAGE_DIR TURMLABOR_SIGN_PFX; do
  [[ -n "${!name:-}" ]] || continue
  path="$(realpath -m "${!name}")"
  [[ "$name" == TURMLABOR_SIGN_PFX ]] && path="$(dirname "$path")"
  [[ "$path/" == "$checkout/"* || "$path/" == "$cache/"* ]] && continue
  mkdir -p "$path"
  [[ "$name" == TURMLABOR_SIGN_PFX ]] || chown "$uid:$gid" "$path"
  binds+=(--bind "$path")
done
# Debian's own PATH: a version manager's folders on the host's are not in the root.
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
in_root "${binds[@]}" "$dir" env PATH="$path" "$checkout/scripts/install-deps.sh" "$purpose" >&2
flock --unlock 9

# The user's own home in the root, for the tools that want one.
root_home="/tmp/turmlabor-home-$uid"
mkdir -p "$dir$root_home"
chown "$uid:$gid" "$dir$root_home"
folder="$checkout"
[[ "$PWD/" == "$checkout/"* ]] && folder="$PWD"
in_root "${binds[@]}" "$dir" setpriv --reuid="$uid" --regid="$gid" --clear-groups \
  env -C "$folder" PATH="$path" HOME="$root_home" XDG_CACHE_HOME="$cache" "$@"
