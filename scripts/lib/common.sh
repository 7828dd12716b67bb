# Helpers that the scripts share; source it, after setting `root` to the checkout.

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
  if [[ $(id -u) -ne 0 ]]; then
    sudo "$@"
  else
    "$@"
  fi
}

# Prints the first display (":N") from number FIRST on that no X server holds: neither
# its socket nor its lock file is there.
free_x_display() {
  local n="$1"
  while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do
    n=$((n + 1))
  done
  echo ":$n"
}

# Waits until the X server on DISPLAY answers (at most 5 s).
wait_for_x_server() {
  local _
  for _ in $(seq 50); do
    xdpyinfo -display "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no X server answers on $1" >&2
  return 1
}

# Compiler warnings are errors in CI, not on a developer's machine.
werror_setting() {
  [[ "${CI:-}" == "true" ]] && echo ON || echo OFF
}

# Reads what CMake wrote for the scripts about the build in folder $1: the version, the
# maker settings, the Qt it was built with (TURMLABOR_* variables).
read_build_facts() {
  # shellcheck source=/dev/null
  source "$1/turmlabor-build.env"
}
