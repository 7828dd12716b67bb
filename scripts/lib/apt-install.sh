#!/usr/bin/env bash
# Runs as root, started once by install-deps.sh: adds Debian's source entry when asked,
# updates apt's lists and installs the packages named, asking nothing. Its own lines go
# to stderr; apt's and dpkg's output to stdout, which the caller may send to a log.
#   apt-install.sh [--add-source FILE SUITE] PACKAGE...
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
if [[ "${1:-}" == --add-source ]]; then
  echo "Turmlabor: adding Debian's source packages for $3 to apt ($2), for Qt's source" >&2
  cat >"$2" <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $3
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  shift 3
fi
apt=(apt-get -q -o Dpkg::Use-Pty=0)
"${apt[@]}" update 2>&1
if (($#)); then
  count="$("${apt[@]}" install -s --no-install-recommends "$@" 2>&1 | grep -c '^Inst ' || true)"
  echo "Turmlabor: installing $count packages from Debian ($# named, the rest what they need)" >&2
  "${apt[@]}" install -y --no-install-recommends "$@" 2>&1
fi
