#!/usr/bin/env bash
# Starts Turmlabor.exe under Wine with the colours of Windows' "High Contrast Black"
# theme set in the prefix and takes screenshots of the main, the options and the info
# window (wine-high-contrast-*.png), then puts the prefix's colours back. The program
# takes its colours from the system, so it must draw white on black.
#   high_contrast.sh 'C:\path\Turmlabor.exe' SCREENSHOT_DIR
# Needs DISPLAY and WINEPREFIX set (run.sh does).
set -uo pipefail
exe="$1"
shots="$2"
colours='HKCU\Control Panel\Colors'
saved="$(mktemp --suffix=.reg)"
wine reg export "$colours" 'Z:'"${saved//\//\\}" /y >/dev/null 2>&1
while read -r name rgb; do
  wine reg add "$colours" /v "$name" /d "$rgb" /f >/dev/null
done <<'COLOURS'
Window 0 0 0
WindowText 255 255 255
WindowFrame 255 255 255
ButtonFace 0 0 0
ButtonText 255 255 255
ButtonShadow 255 255 255
ButtonDkShadow 255 255 255
ButtonHilight 255 255 255
ButtonLight 255 255 255
Hilight 26 235 255
HilightText 0 0 0
GrayText 63 242 63
HotTrackingColor 255 255 0
Menu 0 0 0
MenuText 255 255 255
MenuBar 0 0 0
InfoWindow 0 0 0
InfoText 255 255 255
COLOURS
# Windows turns its visual styles off in a high-contrast theme; Wine's stay on unless
# told, and would draw the fields in their own light colours.
theme='HKCU\Software\Microsoft\Windows\CurrentVersion\ThemeManager'
wine reg add "$theme" /v ThemeActive /d 0 /f >/dev/null
wineserver -w
problems=0
wine "$exe" &
program=$!
main=""
for _ in $(seq 150); do
  main="$(xdotool search --onlyvisible --name '^Turmlabor - Demonstration$' 2>/dev/null | head -1)"
  [[ -n "$main" ]] && break
  sleep 0.2
done
if [[ -n "$main" ]]; then
  sleep 1
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  import -window root "$shots/wine-high-contrast-main.png"
  # The window's client area must be black, as the theme says.
  read -r x y < <(xwininfo -id "$main" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
  pixel="$(import -window root -crop "1x1+$((x + 100))+$((y + 275))" txt:- 2>/dev/null | tail -1)"
  grep -q "#000000" <<<"$pixel" || {
    echo "  problem: the main window is not black in the high-contrast theme ($pixel)"
    problems=1
  }
  xdotool key --delay 150 alt+i
  sleep 1.5
  import -window root "$shots/wine-high-contrast-options.png"
  xdotool key --delay 150 alt+s
  sleep 0.5
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --delay 150 alt+f
  sleep 1.5
  import -window root "$shots/wine-high-contrast-info.png"
  xdotool key --delay 150 s
  sleep 0.5
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  xdotool key --delay 150 alt+n
else
  echo "  problem: no main window"
  problems=1
fi
wait "$program" 2>/dev/null || true
wine reg delete "$theme" /v ThemeActive /f >/dev/null 2>&1
wine reg delete "$colours" /f >/dev/null 2>&1
wine reg import 'Z:'"${saved//\//\\}" >/dev/null 2>&1
rm -f "$saved"
wineserver -w
exit "$problems"
