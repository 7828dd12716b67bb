#!/usr/bin/env bash
# Two Windows builds side by side under Wine: the downloads' sizes, and the time from
# starting Turmlabor.exe to its main window on the screen, in rounds that alternate
# between the builds in one Wine prefix and X server (openbox), after one start of each
# to warm the caches. Prints medians and the second build's ratio to the first's.
#   bench/windows_start_bench.sh OUTPUT_A LABEL_A OUTPUT_B LABEL_B [ROUNDS]
# OUTPUT: a folder that scripts/build-windows.sh wrote (Turmlabor/, the zip, setup, MSI).
# Not a test: it prints figures and fails only when a window does not show.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/windows_on_screen.sh"
outputs=("$(realpath "$1")" "$(realpath "$3")") labels=("$2" "$4") rounds="${5:-15}"

echo "Downloads (bytes):"
printf '  %-26s %12s %12s %7s\n' "" "${labels[0]}" "${labels[1]}" ratio
for kind in portable.zip setup.exe .msi folder; do
  sizes=()
  for out in "${outputs[@]}"; do
    if [[ "$kind" == folder ]]; then
      sizes+=("$(du -sb "$out/Turmlabor" | cut -f1)")
    else
      sizes+=("$(stat -c %s "$out"/Turmlabor-*"$kind")")
    fi
  done
  printf '  %-26s %12s %12s %7.3f\n' "$kind" "${sizes[0]}" "${sizes[1]}" \
    "$(echo "${sizes[1]} / ${sizes[0]}" | bc -l)"
done

work="$(mktemp -d)"
trap end_wine_session EXIT
start_wine_session 80 "$work"
for i in 0 1; do
  cp -r "${outputs[$i]}/Turmlabor" "$WINEPREFIX/drive_c/build$i"
done

# Milliseconds from the start to the main window shown; then Alt+N ends the program.
start_once() {
  local exe="$WINEPREFIX/drive_c/build$1/Turmlabor.exe" started shown window program
  started=$(date +%s%N)
  wine "$exe" >/dev/null 2>&1 &
  program=$!
  # Looked for every 10 ms (xdotool's own --sync looks only every half second).
  window=""
  while [[ -z "$window" ]]; do
    window="$(xdotool search --onlyvisible --name '^Turmlabor - Demonstration$' 2>/dev/null | head -1 || true)"
    [[ -n "$window" ]] || sleep 0.01
  done
  shown=$(date +%s%N)
  activate "$window"
  xdotool key alt+n
  wait_for_exit "$program" || {
    echo "build $1 did not end on Alt+N" >&2
    exit 1
  }
  echo $(((shown - started) / 1000000))
}
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
start_once 0 >/dev/null
start_once 1 >/dev/null
: >"$work/times0"
: >"$work/times1"
for ((r = 0; r < rounds; r++)); do
  start_once 0 >>"$work/times0"
  start_once 1 >>"$work/times1"
done
m0="$(median <"$work/times0")" m1="$(median <"$work/times1")"
echo "Start to main window under Wine $(wine --version), $rounds rounds, median ms:"
printf '  %-26s %12s %12s %7.3f\n' "start-up" "$m0" "$m1" "$(echo "$m1 / $m0" | bc -l)"
echo "  ${labels[0]}: $(tr '\n' ' ' <"$work/times0")"
echo "  ${labels[1]}: $(tr '\n' ' ' <"$work/times1")"
