#!/usr/bin/env bash
# Starts Turmlabor.exe under Wine, takes screenshots of the main, the options and the
# info window (wine-NAME-main.png, -options.png, -info.png), opening and closing each by
# its access keys, and ends the program. Prints the main window's upper-left corner on
# the screen ("x y"); fails when no main window shows.
#   shoot_windows.sh 'C:\path\Turmlabor.exe' SCREENSHOT_DIR NAME
# Needs DISPLAY and WINEPREFIX set (run.sh does).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows_on_screen.sh"
exe="$1" shots="$2" name="$3"
keys() { xdotool key --delay 150 "$@"; }
wine "$exe" >/dev/null &
program=$!
main="$(wait_for_window "Turmlabor - Demonstration")"
if [[ -z "$main" ]]; then
  kill "$program" 2>/dev/null
  exit 1
fi
sleep 1
xdotool windowactivate --sync "$main" 2>/dev/null || true
import -window root "$shots/wine-$name-main.png"
xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
for window in "options alt+i alt+s" "info alt+f s"; do
  read -r shot open close <<<"$window"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  keys "$open"
  sleep 1.5
  import -window root "$shots/wine-$name-$shot.png"
  keys "$close"
  sleep 0.5
done
xdotool windowactivate --sync "$main" 2>/dev/null || true
keys alt+n
wait "$program" 2>/dev/null || true
