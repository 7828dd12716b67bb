#!/usr/bin/env bash
# Starts Turmlabor.exe under Wine and works it by keyboard alone, as a student would:
# Erzeugen, type a text, Push, Top (the "Information" message shows the top element),
# Escape, the options window (Alt+I, Alt+S) and the info window (Alt+F, S), then
# Alt+N ends the program, which must exit with code 0. Checks the main
# window's title and client size and takes screenshots along the way.
#   drive_program.sh 'C:\path\Turmlabor.exe' SCREENSHOT_DIR
# Needs DISPLAY and WINEPREFIX set (run.sh does).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/windows_on_screen.sh"
exe="$1"
shots="$2"
title="Turmlabor - Demonstration"
problems=0
problem() {
  echo "  problem: $*"
  problems=$((problems + 1))
}
shot() { settled_shot "$shots/$1.png"; }
# Keys as a person types them: with short gaps, so Wine and Qt see each one.
keys() { xdotool key --delay 150 "$@"; }

wine "$exe" &
program=$!

if ! main="$(wait_for_window "$title")"; then
  problem "no window \"$title\" within 120 s"
  kill "$program" 2>/dev/null
  exit 1
fi
activate "$main"
shot wine-main-start
read -r width height < <(xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
echo "  main window $main, ${width}x${height}"

keys alt+e
xdotool type --delay 100 "Wine"
keys alt+p
shot wine-main-pushed
keys alt+t
if box="$(wait_for_window "Information")"; then
  activate "$box"
  shot wine-message-top
  text="$(xdotool getwindowname "$box")"
  echo "  message window: $text"
  keys Escape
  wait_for_no_window Information || problem "Escape did not close the message"
else
  problem "Top showed no \"Information\" message"
fi
# The options and the info window, each opened and closed by its access keys.
open_and_close() { # title opening-key closing-key screenshot
  local window
  activate "$main"
  keys "$2"
  if ! window="$(wait_for_window "$1")"; then
    problem "$2 opened no window \"$1\""
    return
  fi
  activate "$window"
  shot "$4"
  keys "$3"
  wait_for_no_window "$1" || problem "$3 did not close \"$1\""
}
open_and_close Optionen alt+i alt+s wine-options
open_and_close Info alt+f s wine-info
activate "$main"
keys alt+n
if ! wait_for_exit "$program"; then
  problem "Alt+N did not end the program"
  kill "$program" 2>/dev/null
fi
wait "$program"
status=$?
[[ $status -eq 0 ]] || problem "exit code $status"
echo "  client size ${width}x${height}, exit code $status"
# Windows' client area holds the menu bar above the form's 255 x 307.
if ((width != 255 || height < 307 + 15 || height > 307 + 30)); then
  problem "client size ${width}x${height}, expected 255 wide and 307 plus the menu bar high"
fi
exit $((problems > 0))
