#!/usr/bin/env bash
# Writes the browser version's service worker into the built folder SITE, with the id of
# that build: a digest of every file the worker caches. Any change to any of them makes a
# new worker, which the browser installs at the next visit with a network. The id also
# goes into turmlabor-build.txt, which the worker asks the server for at each visit.
#   scripts/stamp-service-worker.sh SITE
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$1"
build="$(cd "$site" && find . -type f ! -name service-worker.js ! -name turmlabor-build.txt ! -name '*.zip' ! -name '*.br' ! -name '*.gz' ! -name .htaccess ! -name web.config -print0 | sort -z |
  xargs -0 sha256sum | sha256sum | cut -c1-16)"
sed "s/@TURMLABOR_WEB_BUILD@/$build/" "$root/web/page/service-worker.js" >"$site/service-worker.js"
echo "$build" >"$site/turmlabor-build.txt"
echo "$build"
