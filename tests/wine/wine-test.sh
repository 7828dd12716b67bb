#!/usr/bin/env bash
# CTest's runner for the Windows test programs: runs one under Wine, in the prefix and
# display of the Wine session (the fixture wine_prefix, tests/wine/checks.sh), and prints
# what QtTest wrote. Without a console, QtTest's plain output would go to the debugger
# channel, so it writes to a file instead.
set -uo pipefail
exe="$1"
shift
# shellcheck source=/dev/null
source "${TURMLABOR_WINE_SESSION:?run by CTest, in the Wine session}/env" || exit 1
export WINEPATH="$test_dlls"
log="$(mktemp --suffix=.txt)"
wine "$exe" "$@" -o "Z:${log//\//\\},txt"
status=$?
cat "$log"
rm -f "$log"
exit "$status"
