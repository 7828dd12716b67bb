#!/usr/bin/env bash
# Compiles the Windows resource script with MinGW's resource compiler, links it into a
# tiny stub executable, and reads the version record and icon back (with Debian's
# python3-pefile, hence the system Python). The real Turmlabor.exe is read the same way
# by the Windows tests (tests/wine/).
#   check_version_record.sh RC_FILE MAKER MAKER_LINE WEB_ADDRESS VERSION_RECORD
set -euo pipefail
rc="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
x86_64-w64-mingw32-windres -i "$rc" -O coff -o "$work/turmlabor_rc.o"
printf 'int main(void) { return 0; }\n' >"$work/stub.c"
x86_64-w64-mingw32-gcc "$work/stub.c" "$work/turmlabor_rc.o" -o "$work/Turmlabor.exe"
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/check_version_record.py" "$work/Turmlabor.exe" "${@:2}"
