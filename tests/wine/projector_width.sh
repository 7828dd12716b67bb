#!/usr/bin/env bash
# Starts the projector launcher under Wine, prints the width of the main window it
# brings up, takes a screenshot and ends the program with Alt+N.
#   projector_width.sh 'C:\path\Turmlabor-Beamer.exe' SCREENSHOT_DIR
# Needs DISPLAY and WINEPREFIX set (run.sh does).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/windows_on_screen.sh"
title="Turmlabor - Demonstration"
wine "$1" &
main="$(wait_for_window "$title")" || { echo "no window \"$title\" within 120 s" >&2; exit 1; }
activate "$main"
settled_shot "$2/wine-projector.png"
xwininfo -id "$main" | awk '/Width:/ {print $2}'
xdotool key --delay 150 alt+n
# The launcher ended when it had started the program; the program's window is what goes.
wait_for_no_window "$title" && exit 0
echo "the program did not end on Alt+N" >&2
exit 1
