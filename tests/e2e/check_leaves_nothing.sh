#!/usr/bin/env bash
# Starts the program as on a bare X session (no D-Bus session bus, no XDG_RUNTIME_DIR,
# an empty home, the screen-reader bridge on, dbus-launch installed), ends it with
# Alt+N and traces what it did: it must start no other program, write or create no
# file, leave its home empty and end with exit code 0. The one directory Qt 6.4 itself
# makes without XDG_RUNTIME_DIR (/tmp/runtime-<user>, for its Flatpak check) is allowed.
#   check_leaves_nothing.sh PROGRAM
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
# In the sanitizer build: LeakSanitizer cannot run under strace (the other tests look
# for leaks), the rest of AddressSanitizer can.
asan="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  env -i PATH=/usr/bin:/bin HOME="$2/home" DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" \
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 ASAN_OPTIONS="$3" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    strace -f -qq -e trace=process,openat,creat,mkdir,rename,unlink,link,symlink \
    -o "$2/trace.log" "$1" &
  tracer=$!
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^Turmlabor - Demonstration$" 2>/dev/null | head -1)"
    [[ -n "$id" ]] && break
    sleep 0.1
  done
  [[ -n "$id" ]] || { echo "FAIL: no main window"; kill $tracer; exit 1; }
  # Start-up is over once the window icon is set, right after the first drawing.
  for _ in $(seq 100); do
    xprop -id "$id" _NET_WM_ICON 2>/dev/null | grep -q "Icon (" && break
    sleep 0.1
  done
  xdotool windowfocus --sync "$id" key --delay 150 alt+n
  wait $tracer
' _ "$program" "$work" "$asan" || { echo "FAIL: the program did not end with exit code 0"; exit 1; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
programs="$(grep -E 'execve\(' "$work/trace.log" | grep -v ' = -1 ' | grep -vF "execve(\"$program\"" || true)"
[[ -z "$programs" ]] || fail "started other programs: $programs"
writes="$(grep -E 'O_WRONLY|O_RDWR|O_CREAT|creat\(|rename\(|unlink\(|link\(' "$work/trace.log" |
  grep -v ' = -1 ' | grep -v '"/dev/' || true)"
[[ -z "$writes" ]] || fail "wrote files: $writes"
dirs="$(grep -E 'mkdir\(' "$work/trace.log" | grep -v ' = -1 ' |
  grep -vE "mkdir\(\"/tmp/runtime-$(id -un)\"" || true)"
[[ -z "$dirs" ]] || fail "made directories: $dirs"
left="$(find "$work/home" -mindepth 1)"
[[ -z "$left" ]] || fail "left in its home: $left"
((failures == 0)) || exit 1
echo "PASS: no program started, no file written, nothing left behind"
