#!/usr/bin/env bash
# Runs the checks of a label N times in a row and says how often each passed: the flake
# rate of the window-manager, Wayland, browser and screen-reader checks, measured.
#   tests/repeat_checks.sh BUILD_DIR N LABEL [CTEST_ARGS...]
# for example  tests/repeat_checks.sh build 10 desktop
#              tests/repeat_checks.sh build-web-test/cmake 10 browser
# Each round's output goes to BUILD_DIR/repeat-LABEL/round-K.log.
set -euo pipefail
build="$1" rounds="$2" label="$3"
shift 3
logs="$build/repeat-$label"
mkdir -p "$logs"
declare -A passed=() ran=()
for ((round = 1; round <= rounds; round++)); do
  log="$logs/round-$round.log"
  ctest --test-dir "$build" -L "$label" --output-on-failure "$@" >"$log" 2>&1 || true
  while read -r name result; do
    ran[$name]=$((${ran[$name]:-0} + 1))
    [[ "$result" == Passed ]] && passed[$name]=$((${passed[$name]:-0} + 1))
  done < <(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) \.+[* ]*([A-Za-z]+).*/\1 \2/p' "$log")
  echo "round $round of $rounds: $(grep -c ' Passed ' "$log" || true) passed, $(grep -cE '\*\*\*|Failed  ' "$log" || true) failed ($log)"
done
echo "passes of $rounds rounds, label $label:"
for name in $(printf '%s\n' "${!ran[@]}" | sort); do
  printf '  %-28s %2d of %d\n' "$name" "${passed[$name]:-0}" "${ran[$name]}"
done
