#!/usr/bin/env bash
# The Linux build's suite on Debian 13 and its Qt, in a fresh Debian 13 root: what the
# run command and the window and screen-reader checks need is installed there from
# nothing, the checkout as it is is built with warnings as errors, and the unit, window
# and end-to-end tests run, the AT-SPI and Orca checks among them (not the package
# checks, which the fresh-root test covers, nor the fresh roots themselves).
#   check_debian13_suite.sh CHECKOUT
set -euo pipefail
checkout="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/debian_root.sh"
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: making and entering a Debian root needs root"
  exit 77
fi
work="$(mktemp -d /var/tmp/turmlabor-debian13.XXXXXX)"
trap 'rm -rf --one-file-system "$work"' EXIT
trap "exit 143" TERM INT HUP

started=$SECONDS
unpack_fresh_root trixie "$work"
clone_checkout_as_it_is "$checkout" "$work/src"
log="$work/install.log"
in_root "$work" /src/scripts/install-deps.sh desktop-checks >"$log" 2>&1 || {
  tail -n 60 "$log"
  echo "FAIL: installing what the checks need on Debian 13"
  exit 1
}
echo "Debian 13: $(in_root "$work" dpkg-query -W -f='Qt ${Version}' qt6-base-dev), $(in_root "$work" dpkg-query -W -f='Orca ${Version}' orca); installed in $((SECONDS - started)) s"
in_root "$work" bash -euc '
  cd /src
  cmake --preset linux -B /build -DTURMLABOR_WERROR=ON >/build.log 2>&1 &&
    cmake --build /build -j "$(nproc)" >>/build.log 2>&1 ||
    { tail -n 80 /build.log; echo "FAIL: the build on Debian 13"; exit 1; }
  ctest --test-dir /build --label-exclude "^(package|fresh)$" --output-on-failure -j 2 --timeout 300
'
echo "PASS: the suite on Debian 13, in $((SECONDS - started)) s"
