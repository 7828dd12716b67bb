# Sourced by the Wine tests: the program's windows as the X server shows them.

# Prints the id of the first visible window titled exactly TITLE, once there is one;
# fails after 30 s.
#   wait_for_window TITLE
wait_for_window() {
  local id
  for _ in $(seq 300); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)"
    if [[ -n "$id" ]]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
