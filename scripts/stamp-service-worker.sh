#!/usr/bin/env bash
# Writes the id of the build into the browser version's service worker in the laid-out
# folder SITE: a digest of every file the worker caches. Any change to any of them makes
# a new worker, which the browser installs at the next visit with a network. The id also
# goes into turmlabor-build.txt, which the worker asks the server for at each visit.
# A folder stamped before is stamped anew (a changed copy of a build, say).
#   scripts/stamp-service-worker.sh SITE
set -euo pipefail
site="$1"
build="$(cd "$site" && find . -type f ! -name service-worker.js ! -name turmlabor-build.txt ! -name '*.zip' ! -name '*.br' ! -name '*.gz' ! -name .htaccess ! -name web.config -print0 | sort -z |
  xargs -0 sha256sum | sha256sum | cut -c1-16)"
worker="$site/service-worker.js"
grep -q '^const BUILD = "[^"]*";$' "$worker" || {
  echo "$worker: no line const BUILD = \"…\"; to write the build's id into" >&2
  exit 1
}
sed -i "s/^const BUILD = \"[^\"]*\";\$/const BUILD = \"$build\";/" "$worker"
echo "$build" >"$site/turmlabor-build.txt"
echo "$build"
