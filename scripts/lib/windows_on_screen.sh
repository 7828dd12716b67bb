# Sourced by the Wine checks and the Windows benchmark: the program's windows as the X server
# shows them. Every helper waits for what it can observe and gives up only after a
# generous limit, so a slow machine takes longer but does not fail.

# Prints the id of the first visible window titled exactly TITLE, once there is one;
# fails after 120 s.
#   wait_for_window TITLE
wait_for_window() {
  local id
  for _ in $(seq 1200); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)"
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Succeeds once no visible window is titled exactly TITLE; fails after 60 s.
#   wait_for_no_window TITLE
wait_for_no_window() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Succeeds once the process PID has ended; fails after 60 s.
#   wait_for_exit PID
wait_for_exit() {
  for _ in $(seq 600); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# Gives the window WINDOW the keyboard and returns once the window manager has done so.
#   activate WINDOW
activate() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
}

# Saves a screenshot of the whole screen to FILE once the screen has stopped changing:
# three shots in a row alike, a fifth of a second apart (at most 30 s), so that what was
# opened or typed last has been drawn.
#   settled_shot FILE
settled_shot() {
  local previous="" now alike=0 shot="${1%.png}.taking.png"
  for _ in $(seq 150); do
    # Taken aside and then moved into place, so nobody reads a half-written file.
    import -window root "$shot" 2>/dev/null && mv -f "$shot" "$1"
    now="$(convert "$1" rgb:- 2>/dev/null | md5sum)"
    if [[ "$now" == "$previous" ]]; then
      alike=$((alike + 1))
      ((alike >= 2)) && return 0
    else
      alike=0
    fi
    previous="$now"
    sleep 0.2
  done
}

# A session of its own for a check or a benchmark run by hand: an X server on the first
# free display from number FIRST, openbox, and a new Wine prefix with Wine's own fonts
# where Windows keeps them, in the new folder WORK. Exports DISPLAY and WINEPREFIX; the
# caller ends it with end_wine_session (an EXIT trap). Needs common.sh.
#   start_wine_session FIRST WORK
start_wine_session() {
  wine_session_work="$2"
  export DISPLAY WINEPREFIX="$2/prefix" WINEDEBUG=-all WINEARCH=win64
  export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
  # Wine names files in the Unix locale's character set (tests/wine/run.sh says why).
  [[ "$(locale charmap 2>/dev/null)" == UTF-8 ]] || export LC_ALL=C.UTF-8
  DISPLAY="$(free_x_display "$1")"
  Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  wine_session_x=$!
  wait_for_x_server "$DISPLAY"
  openbox >/dev/null 2>&1 &
  wine_session_wm=$!
  mkdir -p "$WINEPREFIX"
  wineserver -p60 # kept up between the programs, as Windows is on a PC
  wineboot -i >/dev/null 2>&1
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  wineserver -w
}
end_wine_session() {
  wineserver -k 2>/dev/null || true
  kill "$wine_session_wm" "$wine_session_x" 2>/dev/null || true
  rm -rf "$wine_session_work"
}
