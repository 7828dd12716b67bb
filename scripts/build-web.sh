#!/usr/bin/env bash
# Builds Turmlabor for the browser with the Qt for WebAssembly that scripts/wasm-qt.sh
# builds once, into a folder of static files that any web server can serve from any
# address, also a sub-path (relative addresses only; nothing runs on the server):
#   - Turmlabor-web/                  index.html, the page's script, Qt's loader,
#                                     turmlabor.js, turmlabor.wasm, the icons, the web
#                                     app manifest and the service worker that keeps
#                                     it all for use without the network
#                                     a brotli and a gzip copy of each large file,
#                                     and Apache's and IIS's configuration
#   - nginx-turmlabor.conf            nginx's
#   - Turmlabor-<version>-web.zip     that folder and nginx's configuration, zipped
# Output: $TURMLABOR_BUILD_DIR (default build-web/).
#   scripts/build-web.sh [--test]     --test: with the bridge that reports to the page
#                                     what a user sees (for the browser tests only)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/build_root.sh"
# On the Debian release its Qt comes from: away from Debian 13, in a root of it.
build_on_debian_release trixie web "$root/scripts/build-web.sh" "$@"
"$root/scripts/install-deps.sh" web
preset=web
if [[ "${1:-}" == --test ]]; then
  preset=web-test
fi
out="$(realpath -m "${TURMLABOR_BUILD_DIR:-$root/build-web}")"
qt="$("$root/scripts/wasm-qt.sh" | tail -n 1)"
use_debian_emscripten "${XDG_CACHE_HOME:-$HOME/.cache}/turmlabor"
forget_build_of_other_qt "$out/cmake" "$qt"

(cd "$root" && TURMLABOR_QT="$qt" cmake --preset "$preset" -B "$out/cmake" \
  -DTURMLABOR_WERROR="$(werror_setting)") >"$out/configure.log" 2>&1 || {
  cat "$out/configure.log"
  exit 1
}
cmake --build "$out/cmake" -j "$(nproc)" --target turmlabor
read_build_facts "$out/cmake"

# The site as CMake lays it out (web/page/site.cmake), stamped with its build's id.
site="$out/Turmlabor-web"
rm -rf "$site" "$out/nginx-turmlabor.conf"
cmake --install "$out/cmake" --prefix "$out" >/dev/null
"$root/scripts/stamp-service-worker.sh" "$site" >/dev/null
# A brotli and a gzip copy beside each large file, which the configurations send to a
# browser that takes them: the download without compressing at each visit. Brotli's
# best level takes the longest, so each file has its own process.
compressing=()
for file in "$site"/*.wasm "$site"/*.js; do
  brotli --best --force --keep "$file" &
  compressing+=($!)
  gzip --best --no-name --force --keep "$file" &
  compressing+=($!)
done
for process in "${compressing[@]}"; do
  wait "$process"
done

zip_file="$out/Turmlabor-$TURMLABOR_RELEASE-web.zip"
rm -f "$zip_file"
(cd "$out" && cmake -E tar cf "$zip_file" --format=zip Turmlabor-web nginx-turmlabor.conf)
echo "Browser version: $site"
echo "Zip:             $zip_file"
