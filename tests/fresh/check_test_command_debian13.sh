#!/usr/bin/env bash
# The test command on a Debian 13 host: a fresh minimal Debian 13 root stands for the
# computer, with the checkout as it is cloned into it and nothing in its cache, and
# ./scripts/test.sh runs there as root, as CI runs it. The Qt builds and the checks that
# need a root of their own make theirs inside it. Not a CTest test: it is the whole test
# command once more. Prints the time and where the log is.
#   check_test_command_debian13.sh CHECKOUT [PROCESSORS]
# PROCESSORS (for example 0,1) pins it to those processors, to measure a small machine.
set -euo pipefail
checkout="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: making and entering a Debian root needs root"
  exit 77
fi
work="$(mktemp -d /var/tmp/turmlabor-test-trixie.XXXXXX)"
cache="$(mktemp -d /var/tmp/turmlabor-test-trixie-cache.XXXXXX)"
trap 'rm -rf --one-file-system "$work" "$cache"' EXIT
# Nothing kept from before: the root itself and every package are fetched anew.
export XDG_CACHE_HOME="$cache"
source "$here/../../scripts/lib/debian_root.sh"
trap "exit 143" TERM INT HUP
# Pinned, this shell and all it starts run on those processors alone.
[[ -n "${2:-}" ]] && taskset -cp "$2" $$ >/dev/null
started=$SECONDS
unpack_fresh_root trixie "$work"
clone_checkout_as_it_is "$checkout" "$work/src"
# The root stands for a computer on this machine's network, so it trusts what the host
# was told to trust beyond Debian's own authorities (a network that inspects its traffic
# presents a certificate of its own), and Node.js is told of them as the host's is.
node_certificates=()
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$work/usr/local/share/ca-certificates/"
  in_root "$work" update-ca-certificates >/dev/null
  [[ -n "${NODE_EXTRA_CA_CERTS:-}" ]] &&
    node_certificates=(NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt)
fi
log="${TMPDIR:-/tmp}/turmlabor-test-debian13.log"
status=0
in_root "$work" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root CI=true \
  "${node_certificates[@]}" bash -c 'cd /src && ./scripts/test.sh' >"$log" 2>&1 || status=$?
grep '^== ' "$log" || true
if ((status == 0)); then
  echo "PASS: the test command on Debian 13 in $((SECONDS - started)) s (log: $log)"
else
  tail -n 40 "$log"
  echo "FAIL: the test command on Debian 13, exit code $status after $((SECONDS - started)) s (log: $log)"
  exit 1
fi
