#!/usr/bin/env bash
# Installs what building and running Turmlabor needs (not the test tools), builds the
# program alone and starts it. A later run with nothing changed starts it at once, and
# a run after one that failed starts over where it failed.
#   scripts/run.sh [--verbose]         the desktop program
#   scripts/run.sh --web [--verbose]   the browser version, served on this computer only
#                                      (127.0.0.1); it prints the address to open
# Quiet by default: a few lines say what happens, apt's and the compiler's output go to
# a log that a failure names; --verbose shows all of it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
web=false verbose=false
for argument in "$@"; do
  case "$argument" in
    --web) web=true ;;
    --verbose) verbose=true ;;
    *)
      echo "usage: $0 [--web] [--verbose]" >&2
      exit 2
      ;;
  esac
done

if $web; then
  "$root/scripts/install-deps.sh" web
  TURMLABOR_BUILD_DIR="${TURMLABOR_BUILD_DIR:-$root/build-web}" "$root/scripts/build-web.sh"
  site="${TURMLABOR_BUILD_DIR:-$root/build-web}/Turmlabor-web"
  port="${TURMLABOR_WEB_PORT:-8040}"
  echo "Turmlabor im Browser: http://127.0.0.1:$port/  (beenden mit Strg+C)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
fi

# A folder of its own, configured without the tests: nothing the tests need can stop
# the program from being built.
build="${TURMLABOR_BUILD_DIR:-$root/build-run}"
mkdir -p "$build"
log="$build/run.log"
: >"$log"
say() { echo "Turmlabor: $*" >&2; }
failed() {
  say "$1 failed; the whole log is in $log"
  exit 1
}
# Runs a command with its output in the log (and on the terminal with --verbose).
logged() {
  if $verbose; then
    "$@" 2>&1 | tee -a "$log"
  else
    "$@" >>"$log" 2>&1
  fi
}

if $verbose; then
  "$root/scripts/install-deps.sh" run
else
  TURMLABOR_LOG="$log" "$root/scripts/install-deps.sh" run
fi

# A configure that did not finish leaves a cache behind; it is not trusted, but made anew.
configured="$build/.turmlabor-configured"
if [[ ! -f "$configured" ]]; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
  say "configuring the build in $build"
  (cd "$root" && logged cmake --preset run -B "$build") || failed "configuring the build"
  touch "$configured"
fi

# Make's percentages, shown as they pass each quarter.
show_progress() {
  local line shown=0 percent
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    $verbose && printf '%s\n' "$line"
    [[ "$line" =~ ^\[\ *([0-9]+)%\] ]] || continue
    percent="${BASH_REMATCH[1]}"
    if ((percent / 25 > shown / 25)); then
      shown=$percent
      $verbose || printf ' %d%%' "$percent" >&2
    fi
  done
  $verbose || echo >&2
}
$verbose || printf 'Turmlabor: building the program (half a minute the first time, a moment later on):' >&2
cmake --build "$build" -j "$(nproc)" --target turmlabor 2>&1 | show_progress ||
  failed "building the program"
say "starting the program"
exec "$build/app/turmlabor"
