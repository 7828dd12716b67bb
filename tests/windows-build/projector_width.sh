#!/usr/bin/env bash
# Starts the projector launcher under Wine, prints the width of the main window it
# brings up, takes a screenshot and ends the program with Alt+N.
#   projector_width.sh 'C:\path\Turmlabor-Beamer.exe' SCREENSHOT_DIR
# Needs DISPLAY and WINEPREFIX set (run.sh does).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows_on_screen.sh"
title="Turmlabor - Demonstration"
wine "$1" &
main="$(wait_for_window "$title")" || { echo "no window \"$title\" within 30 s" >&2; exit 1; }
sleep 1
import -window root "$2/wine-projector.png"
xwininfo -id "$main" | awk '/Width:/ {print $2}'
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key --delay 150 alt+n
for _ in $(seq 100); do
  xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || exit 0
  sleep 0.1
done
echo "the program did not end on Alt+N" >&2
exit 1
