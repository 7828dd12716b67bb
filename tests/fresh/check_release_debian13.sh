#!/usr/bin/env bash
# release.sh on a fresh minimal Debian 13, as a new user with sudo would run it: it
# builds the Windows downloads right there and the package and the browser version in a
# Debian 12 root of its own (scripts/lib/build_root.sh), and leaves them in dist/ with
# their sums, owned by the user; the package then installs with apt on the Debian 13 it
# was asked on. Not a CTest test: on two cores its two Qt builds alone take longer than
# the rest of the test command. Prints each step's time.
#   check_release_debian13.sh CHECKOUT
set -euo pipefail
checkout="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/debian_root.sh"
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: making and entering a Debian root needs root"
  exit 77
fi
work="$(mktemp -d /var/tmp/turmlabor-release-trixie.XXXXXX)"
trap 'rm -rf --one-file-system "$work"' EXIT
trap "exit 143" TERM INT HUP
fail() {
  echo "FAIL: $1"
  [[ -f "${2:-}" ]] && tail -n 80 "$2"
  exit 1
}

started=$SECONDS
user=lehrerin
head -c 18 /dev/urandom | base64 >"$work/password"
mkdir "$work/root"
unpack_fresh_root trixie "$work/root"
add_sudo_user "$work/root" "$user" "$work/password"
clone_checkout_as_it_is "$checkout" "$work/root/home/$user/turmlabor"
chroot "$work/root" chown -R "$user:$user" "/home/$user/turmlabor"
log="$work/release.log"
as_user_in_root --terminal "$work/password" "$log" "$work/root" "$user" \
  "cd turmlabor && ./scripts/release.sh" || fail "release.sh on Debian 13" "$log"
echo "release.sh on Debian 13: $((SECONDS - started)) s; $(grep '^\[pty_session\]' "$log" | tail -1)"
dist="$work/root/home/$user/turmlabor/dist"
for file in turmlabor_1.1_amd64.deb Turmlabor-1.1-setup.exe Turmlabor-1.1.msi \
  Turmlabor-1.1-portable.zip Turmlabor-1.1-web.zip Turmlabor-Arbeitsblatt.pdf \
  Turmlabor-Loesungen.pdf Turmlabor-Kurzanleitung.pdf LIESMICH.txt SHA256SUMS; do
  [[ -s "$dist/$file" ]] || fail "dist/ has no $file" "$log"
done
(cd "$dist" && sha256sum --check --quiet SHA256SUMS) || fail "the sums in dist/ do not hold"
[[ -z "$(find "$dist" ! -user "$(chroot "$work/root" id -u "$user")")" ]] ||
  fail "dist/ holds files the user does not own"
in_root "$work/root" apt-get install -y "/home/$user/turmlabor/dist/turmlabor_1.1_amd64.deb" \
  >"$work/install.log" 2>&1 || fail "the package on Debian 13" "$work/install.log"
echo "PASS: release.sh on Debian 13 built all downloads in $((SECONDS - started)) s"
