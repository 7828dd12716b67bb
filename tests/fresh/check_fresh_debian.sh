#!/usr/bin/env bash
# Tries the README's commands on a fresh minimal Debian as a new user would, from the
# checkout as it is (committed or not):
#   1. in a fresh root, a user with sudo clones the source and runs the run command
#      with the display of an X server of this test's (a half-made build folder left
#      behind, as by a configure that failed, must not stop it): the password is asked
#      once, up front, the output is a handful of lines, the main window appears; it is
#      closed with Alt+N and the command ends with exit code 0;
#   2. the run command again: the window within seconds, nothing asked; the tests'
#      build configures there too, without the test tools (it leaves out what needs them);
#   3. scripts/package.sh there; the package installed with apt into a second fresh
#      root, where `turmlabor` is started from PATH and shows its window.
# On a failure it prints the step's log. Prints the time of each step.
#   check_fresh_debian.sh SUITE CHECKOUT       SUITE: bookworm or trixie
set -euo pipefail
suite="$1" checkout="$(cd "$2" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/debian_root.sh"
root="$checkout"
source "$checkout/scripts/lib/common.sh"
if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: making and entering a Debian root needs root"
  exit 77
fi

work="$(mktemp -d "/var/tmp/turmlabor-fresh-$suite.XXXXXX")"
background=()
cleanup() {
  local pid
  for pid in "${background[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  # Nothing is mounted here on the host (each command in a root had mounts of its own);
  # --one-file-system guards against what no one expects.
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap "exit 143" TERM INT HUP # CTest ends a test that ran too long so
fail() {
  echo "FAIL ($suite): $1"
  if [[ -n "${2:-}" && -f "$2" ]]; then
    echo "---- the end of $2:"
    tail -n 80 "$2"
  fi
  exit 1
}
times=()
timed_since() { times+=("$1 $((SECONDS - $2)) s"); }

# Apart from the other release's test, which may run at the same time.
display="$(free_x_display "$([[ $suite == bookworm ]] && echo 40 || echo 60)")"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
background+=($!)
wait_for_x_server "$display"
export DISPLAY="$display"

user=schueler
head -c 18 /dev/urandom | base64 >"$work/password"

# Runs the shell command $3 as the user in root $1 in a terminal, logging to $2.
# A login keeps no DISPLAY; a desktop session would have set it.
in_terminal() {
  as_user_in_root --terminal "$work/password" "$2" "$1" "$user" "export DISPLAY=$DISPLAY; $3"
}
# Prints the main window's id once it is shown and drawn; fails when the process $1
# ends first.
main_window() {
  local id=""
  while [[ -z "$id" ]]; do
    kill -0 "$1" 2>/dev/null || return 1
    id="$(xdotool search --onlyvisible --name '^Turmlabor - Demonstration$' 2>/dev/null | head -1)"
    [[ -n "$id" ]] || sleep 0.2
  done
  # Start-up is over once the window icon is set, right after the first drawing.
  until xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q "Icon ("; do
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  echo "$id"
}
# Closes the main window $1 with Alt+N (Programmende) and expects the process $2 to end
# with exit code 0.
close_program() {
  xdotool windowfocus --sync "$1" key --delay 150 alt+n
  wait "$2"
}
# Runs the shell command $4 in root $1 in a terminal, logging to $2, until the main
# window shows, then closes it ($3 names the step). Sets `seconds` to the time it took
# the window to show.
until_window_then_close() {
  local started=$SECONDS driver id
  in_terminal "$1" "$2" "$4" &
  driver=$!
  background+=("$driver")
  id="$(main_window "$driver")" || fail "$3 showed no main window" "$2"
  seconds=$((SECONDS - started))
  timed_since "$3 (to the window)" "$started"
  close_program "$id" "$driver" || fail "after $3 the program did not end with exit code 0" "$2"
}
# The password prompts and lines that pty_session.py counted in log $1.
summary_of() { grep '^\[pty_session\]' "$1" | tail -1; }
asked() { summary_of "$1" | sed -E 's/.*password asked ([0-9]+) times.*/\1/'; }
lines_before_prompt() { summary_of "$1" | sed -E 's/.*first prompt: ([0-9a-zA-Z]+);.*/\1/'; }
lines_in_all() { summary_of "$1" | sed -E 's/.*lines in all: ([0-9]+).*/\1/'; }

started=$SECONDS
dev="$work/dev"
mkdir "$dev"
unpack_fresh_root "$suite" "$dev"
add_sudo_user "$dev" "$user" "$work/password"
timed_since "fresh root" "$started"
home="$dev/home/$user"
clone_checkout_as_it_is "$checkout" "$home/turmlabor"
# What a configure that failed leaves behind.
mkdir -p "$home/turmlabor/build-run/CMakeFiles"
echo "CMAKE_HOME_DIRECTORY:INTERNAL=/nowhere" >"$home/turmlabor/build-run/CMakeCache.txt"
chroot "$dev" chown -R "$user:$user" "/home/$user/turmlabor"

echo "== $suite: the run command, the first time"
log="$work/run-1.log"
until_window_then_close "$dev" "$log" "the first run" "cd turmlabor && ./scripts/run.sh"
cat "$log"
[[ "$(asked "$log")" == 1 ]] || fail "the password was asked $(asked "$log") times, not once" "$log"
(($(lines_before_prompt "$log") <= 2)) || fail "the password was not asked up front" "$log"
(($(lines_in_all "$log") <= 15)) || fail "the first run wrote $(lines_in_all "$log") lines" "$log"

echo "== $suite: the run command again"
log="$work/run-2.log"
until_window_then_close "$dev" "$log" "the second run" "cd turmlabor && ./scripts/run.sh"
cat "$log"
[[ "$(asked "$log")" == 0 ]] || fail "the second run asked for the password" "$log"
((seconds <= 20)) || fail "the second run took $seconds s to show the window" "$log"

echo "== $suite: the tests configure with only what the run command installed"
log="$work/configure-tests.log"
as_user_in_root "$dev" "$user" "cd turmlabor && cmake --preset linux -B /tmp/tests-configured" \
  >"$log" 2>&1 || fail "the tests do not configure without the test tools" "$log"

echo "== $suite: the Debian package"
log="$work/package.log"
started=$SECONDS
in_terminal "$dev" "$log" "cd turmlabor && ./scripts/package.sh" ||
  fail "scripts/package.sh failed" "$log"
timed_since "package.sh" "$started"
tail -3 "$log"
deb="$(find "$home/turmlabor/build-package" -maxdepth 1 -name 'turmlabor_*.deb' | head -1)"
[[ -n "$deb" ]] || fail "scripts/package.sh made no package" "$log"

echo "== $suite: the package, installed with apt into another fresh root"
log="$work/install.log"
started=$SECONDS
target="$work/target"
mkdir "$target"
unpack_fresh_root "$suite" "$target"
add_sudo_user "$target" "$user" "$work/password"
cp "$deb" "$target/tmp/"
in_root "$target" env DEBIAN_FRONTEND=noninteractive bash -c \
  "apt-get -q update && apt-get -q install -y /tmp/$(basename "$deb")" >"$log" 2>&1 ||
  fail "apt-get install of the package failed" "$log"
timed_since "installing the package" "$started"
until_window_then_close "$target" "$work/installed.log" "the installed program" \
  "command -v turmlabor && turmlabor"

echo "TIMES ($suite): $(IFS=,; echo "${times[*]}" | sed 's/,/, /g')"
echo "PASS ($suite): the run command, again, the package built and installed"
