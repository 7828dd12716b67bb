#!/usr/bin/env bash
# Takes screenshots of the main, the options and the info window under Wine as Windows
# is set to light (wine-light-*.png) and then to dark apps (wine-dark-*.png), and puts
# the setting back. The windows keep their light colours in dark mode: each window of
# the dark set must show the same pixels as its light twin, frames drawn by the window
# manager left out, the blinking text cursor aside.
#   dark_mode.sh 'C:\path\Turmlabor.exe' SCREENSHOT_DIR
# Needs DISPLAY and WINEPREFIX set (run.sh does).
set -uo pipefail
exe="$1"
shots="$2"
here="$(dirname "${BASH_SOURCE[0]}")"
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
set_light() { # 1 light, 0 dark: what Windows' setting "Choose your default app mode" writes
  wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$1" /f >/dev/null
  wine reg add "$personalize" /v SystemUsesLightTheme /t REG_DWORD /d "$1" /f >/dev/null
  wineserver -w
}
problems=0
set_light 1
light_corner="$("$here/shoot_windows.sh" "$exe" "$shots" light | grep -E '^[0-9]+ [0-9]+$' | tail -1)"
set_light 0
dark_corner="$("$here/shoot_windows.sh" "$exe" "$shots" dark | grep -E '^[0-9]+ [0-9]+$' | tail -1)"
wine reg delete "$personalize" /f >/dev/null 2>&1
wineserver -w
if [[ -z "$light_corner" || -z "$dark_corner" ]]; then
  echo "  problem: no main window (light: '$light_corner', dark: '$dark_corner')"
  exit 1
fi
# The main window's client area, 255 × 307 from its upper-left corner; the options and
# info windows in the same place of the screen each time, compared whole.
read -r x y <<<"$light_corner"
read -r dx dy <<<"$dark_corner"
crop() { convert "$1" -crop "$2" +repage "$3"; }
work="$(mktemp -d)"
crop "$shots/wine-light-main.png" "255x307+$x+$y" "$work/light-main.png"
crop "$shots/wine-dark-main.png" "255x307+$dx+$dy" "$work/dark-main.png"
for window in main options info; do
  if [[ "$window" == main ]]; then
    light="$work/light-main.png" dark="$work/dark-main.png"
  else
    light="$shots/wine-light-$window.png" dark="$shots/wine-dark-$window.png"
  fi
  differing="$(compare -metric AE "$light" "$dark" null: 2>&1 || true)"
  [[ "$differing" == 0 ]] && continue
  # The entry field's text cursor blinks: one shot may catch it on, the other off. A
  # difference no wider than two pixels and no taller than the field is that.
  compare "$light" "$dark" -compose src "$work/difference.png" 2>/dev/null || true
  read -r width height < <(convert "$work/difference.png" -trim -format '%w %h' info:-)
  if ((width > 2 || height > 20)); then
    echo "  problem: the $window window differs in dark mode in $differing pixels (${width}×$height)"
    problems=1
  fi
done
rm -rf "$work"
exit "$problems"
