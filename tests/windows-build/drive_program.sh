#!/usr/bin/env bash
# Starts Turmlabor.exe under Wine and works it by keyboard alone, as a student would:
# Erzeugen, type a text, Push, Top (the "Information" message shows the top element),
# Escape, the options window (Alt+I, Alt+S) and the info window (Alt+F, S), then
# Alt+N ends the program, which must exit with code 0. Checks the main
# window's title and client size and takes screenshots along the way.
#   drive_program.sh 'C:\path\Turmlabor.exe' SCREENSHOT_DIR
# Needs DISPLAY and WINEPREFIX set (run.sh does).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/windows_on_screen.sh"
exe="$1"
shots="$2"
title="Turmlabor - Demonstration"
problems=0
problem() {
  echo "  problem: $*"
  problems=$((problems + 1))
}
shot() { import -window root "$shots/$1.png"; }
# Keys as a person types them: with short gaps, so Wine and Qt see each one.
keys() { xdotool key --delay 150 "$@"; sleep 0.5; }

wine "$exe" &
program=$!

if ! main="$(wait_for_window "$title")"; then
  problem "no window \"$title\" within 30 s"
  kill "$program" 2>/dev/null
  exit 1
fi
sleep 1
read -r width height < <(xwininfo -id "$main" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
echo "  main window $main, ${width}x${height}"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
shot wine-main-start

keys alt+e
xdotool type --delay 100 "Wine"
keys alt+p
shot wine-main-pushed
keys alt+t
if box="$(wait_for_window "Information")"; then
  sleep 0.5
  shot wine-message-top
  text="$(xdotool getwindowname "$box")"
  echo "  message window: $text"
  keys Escape
  sleep 0.5
  if xdotool search --onlyvisible --name "^Information\$" >/dev/null 2>&1; then
    problem "Escape did not close the message"
  fi
else
  problem "Top showed no \"Information\" message"
fi
# The options and the info window, each opened and closed by its access keys.
open_and_close() { # title opening-key closing-key screenshot
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  keys "$2"
  if ! wait_for_window "$1" >/dev/null; then
    problem "$2 opened no window \"$1\""
    return
  fi
  sleep 0.5
  shot "$4"
  keys "$3"
  sleep 0.5
  if xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; then
    problem "$3 did not close \"$1\""
  fi
}
open_and_close Optionen alt+i alt+s wine-options
open_and_close Info alt+f s wine-info
xdotool windowactivate --sync "$main" 2>/dev/null || true
keys alt+n
for _ in $(seq 100); do
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$program" 2>/dev/null; then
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
