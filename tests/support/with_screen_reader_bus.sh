#!/usr/bin/env bash
# Runs a command the way a screen reader sees a program: in its own D-Bus session with
# the accessibility bus started, inside a virtual X server, with Qt's accessibility
# bridge switched on.
#   with_screen_reader_bus.sh COMMAND [ARGS...]
set -euo pipefail
if [[ -z "${TURMLABOR_IN_SCREEN_READER_SESSION:-}" ]]; then
  export TURMLABOR_IN_SCREEN_READER_SESSION=1
  exec dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 && break
  sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
"$@"
