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
if corner="$("$(dirname "${BASH_SOURCE[0]}")/shoot_windows.sh" "$exe" "$shots" high-contrast)"; then
  # The window's client area must be black, as the theme says.
  read -r x y < <(grep -E '^[0-9]+ [0-9]+$' <<<"$corner" | tail -1)
  pixel="$(convert "$shots/wine-high-contrast-main.png" -crop "1x1+$((x + 100))+$((y + 275))" txt:- 2>/dev/null | tail -1)"
  grep -q "#000000" <<<"$pixel" || {
    echo "  problem: the main window is not black in the high-contrast theme ($pixel)"
    problems=1
  }
else
  echo "  problem: no main window"
  problems=1
fi
wine reg delete "$theme" /v ThemeActive /f >/dev/null 2>&1
wine reg delete "$colours" /f >/dev/null 2>&1
wine reg import 'Z:'"${saved//\//\\}" >/dev/null 2>&1
rm -f "$saved"
wineserver -w
exit "$problems"
