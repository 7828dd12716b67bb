#!/usr/bin/env bash
# CTest's runner for the Windows test programs: runs one under Wine (in the prefix and
# display that run.sh set up) and prints what QtTest wrote. Without a console, QtTest's
# plain output would go to the debugger channel, so it writes to a file instead.
set -uo pipefail
exe="$1"
shift
log="$(mktemp --suffix=.txt)"
wine "$exe" "$@" -o "Z:${log//\//\\},txt"
status=$?
cat "$log"
rm -f "$log"
exit "$status"
