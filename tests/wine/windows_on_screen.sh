# Sourced by the Wine tests: the program's windows as the X server shows them. Every
# helper waits for what it can observe and gives up only after a generous limit, so a
# slow machine takes longer but does not fail.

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
