#!/usr/bin/env bash
# Starts Turmlabor.exe under Wine, takes screenshots of the main, the options and the
# info window (wine-NAME-main.png, -options.png, -info.png), opening and closing each by
# its access keys, and ends the program. Prints the main window's upper-left corner on
# the screen ("x y"); fails when no main window shows.
#   shoot_windows.sh 'C:\path\Turmlabor.exe' SCREENSHOT_DIR NAME
# Needs DISPLAY and WINEPREFIX set (run.sh does).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/windows_on_screen.sh"
exe="$1" shots="$2" name="$3"
keys() { xdotool key --delay 150 "$@"; }
wine "$exe" >/dev/null &
program=$!
main="$(wait_for_window "Turmlabor - Demonstration")"
if [[ -z "$main" ]]; then
  kill "$program" 2>/dev/null
  exit 1
fi
activate "$main"
settled_shot "$shots/wine-$name-main.png"
xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
for window in "options Optionen alt+i alt+s" "info Info alt+f s"; do
  read -r shot title open close <<<"$window"
  activate "$main"
  keys "$open"
  if opened="$(wait_for_window "$title")"; then
    activate "$opened"
    settled_shot "$shots/wine-$name-$shot.png"
    keys "$close"
    wait_for_no_window "$title" || echo "$close did not close \"$title\"" >&2
  else
    echo "$open opened no window \"$title\"" >&2
  fi
done
activate "$main"
keys alt+n
wait_for_exit "$program" || kill "$program" 2>/dev/null
wait "$program" 2>/dev/null || true
