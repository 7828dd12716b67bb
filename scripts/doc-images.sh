#!/usr/bin/env bash
# Takes the guides' pictures from the real program into docs/images/: on Linux itself
# (under GNOME's mutter in a virtual X server, the program worked by its keys), and copies
# those of Windows (under Wine) and of the browser at tablet size from the folders their
# tests wrote them to, where they are there.
#   scripts/doc-images.sh [WINE_PICTURES_DIR] [BROWSER_PICTURES_DIR]
# e.g. after the test command: build-windows/screenshots build-web-test/screenshots
# Builds the program first (scripts/run.sh's build).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
images="$root/docs/images"
mkdir -p "$images"
"$root/scripts/install-deps.sh" run bench # the program, Xvfb
"$root/scripts/install-deps.sh" desktop-checks # xdotool, mutter, ImageMagick
build="$root/build-run"
(cd "$root" && cmake --preset run -B "$build" >/dev/null && cmake --build "$build" --target turmlabor >/dev/null)

# GNOME's look, as on a Debian desktop: the program as an X client under mutter, which
# runs nested in a virtual X server that carries the keys and is photographed.
outer="$(free_x_display 70)"
Xvfb "$outer" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
work="$(mktemp -d)"
chmod 700 "$work"
program=""
trap 'kill $program "$compositor" "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
wait_for_x_server "$outer"
DISPLAY="$outer" XDG_RUNTIME_DIR="$work" dbus-run-session -- \
  mutter --nested --wayland --wayland-display=turmlabor-docs >"$work/mutter.log" 2>&1 &
compositor=$!
xwayland=""
for _ in $(seq 100); do # mutter names XWayland's display once it is there
  xwayland="$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$work/mutter.log")"
  [[ -n "$xwayland" && -n "$(ls -A "$work"/.mutter-Xwaylandauth.* 2>/dev/null)" ]] && break
  sleep 0.1
done
[[ -n "$xwayland" ]] || { cat "$work/mutter.log" >&2; echo "mutter started no XWayland" >&2; exit 1; }
export DISPLAY="$xwayland" XAUTHORITY="$(ls "$work"/.mutter-Xwaylandauth.* | head -1)"
XDG_RUNTIME_DIR="$work" DBUS_SESSION_BUS_ADDRESS=disabled: "$build/app/turmlabor" &
program=$!
# Keys go in through mutter's window on the outer X server, as a keyboard's would.
nested="$(DISPLAY="$outer" xdotool search --onlyvisible --name "" | head -1)"
DISPLAY="$outer" xdotool windowfocus --sync "$nested" mousemove 790 590

window() { # TITLE: waits until it is shown and prints its id
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 || true)"
    [[ -n "$id" ]] && break
    sleep 0.1
  done
  [[ -n "$id" ]] || { echo "no window \"$1\"" >&2; exit 1; }
  echo "$id"
}
keys() { DISPLAY="$outer" xdotool key --delay 120 "$@"; }
type_text() { DISPLAY="$outer" xdotool type --delay 80 "$1"; }
settle() { sleep 0.5; } # the windows have drawn (xdotool's keys are on their way)
shoot() { # FILE: the screen's part that holds the program's windows
  settle
  DISPLAY="$outer" import -window root -crop 800x600+0+0 +repage "$images/$1"
}
main="$(window "Turmlabor - Demonstration")"
for _ in $(seq 100); do # mutter has given it the keyboard
  [[ "$(xdotool getwindowfocus 2>/dev/null || true)" == "$main" ]] && break
  sleep 0.1
done
keys alt+l # Leer before Erzeugen
window Fehler >/dev/null
shoot linux-fehler.png
keys Return
keys alt+e
type_text 42
keys alt+p
type_text 17
keys alt+p
shoot linux-hauptfenster.png
keys alt+t
window Information >/dev/null
shoot linux-meldung.png
keys Return
keys alt+i
window Optionen >/dev/null
shoot linux-optionen.png
keys alt+s
keys alt+f
window Info >/dev/null
shoot linux-info.png
keys s

copy() { # FOLDER PICTURE NAME
  [[ -n "$1" && -f "$1/$2" ]] && cp "$1/$2" "$images/$3" && echo "copied $2"
  return 0
}
# Wine's pictures are of the whole screen: only the windows, with a margin.
copy_windows() { # FOLDER PICTURE NAME
  [[ -n "$1" && -f "$1/$2" ]] && convert "$1/$2" -trim +repage -bordercolor black -border 12 \
    "$images/$3" && echo "copied $2"
  return 0
}
copy_windows "${1:-}" wine-message-top.png windows-meldung.png
copy_windows "${1:-}" wine-projector.png windows-beamer.png
copy_windows "${1:-}" wine-high-contrast-main.png windows-kontrast.png
copy "${2:-}" web-tablet-ipad-typed.png tablet-hauptfenster.png
copy "${2:-}" web-tablet-ipad-long-press.png tablet-kontextmenue.png
ls "$images"
