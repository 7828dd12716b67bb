#!/usr/bin/env bash
# The setup and the MSI of an earlier build, replaced by this build's, under Wine, as a
# school's IT updates a room: the earlier setup installed silently, then this setup over
# it; the earlier MSI, then this MSI. Each time exactly this build's files are installed
# (nothing of the earlier one left), one entry in the list of installed programs with
# this build's version, the program starts; then the uninstall leaves nothing. By hand,
# not in CTest: the earlier build is a download of an earlier release (its dist/).
#   check_upgrade_from.sh EARLIER_DIST THIS_WINDOWS_OUTPUT
# EARLIER_DIST: a folder with Turmlabor-*-setup.exe and Turmlabor-*.msi of before;
# THIS_WINDOWS_OUTPUT: what scripts/build-windows.sh wrote (its default build-windows/).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/windows_on_screen.sh"
earlier="$(realpath "$1")" out="$(realpath "$2")"
read_build_facts "$out/cmake"
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "PASS: $*"; }

trap end_wine_session EXIT
start_wine_session 90 "$(mktemp -d)"
program_files="$WINEPREFIX/drive_c/Program Files/Turmlabor"
uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
entries() { wine reg query "$uninstall_keys" /s 2>/dev/null | tr -d '\r' | grep -a -A40 "DisplayName    REG_SZ    Turmlabor"; }
files_of() { (cd "$1" 2>/dev/null && find . -type f -exec sha256sum {} + | sort); }
shipped="$(files_of "$out/Turmlabor")"
before="$(cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort)"

# One update: the earlier installer, then this one; what is installed then.
update() { # KIND INSTALL_EARLIER INSTALL_THIS VERSION UNINSTALL
  local kind="$1" status=0
  eval "$2" || fail "$kind: the earlier one did not install"
  wineserver -w
  [[ -f "$program_files/Turmlabor.exe" ]] || fail "$kind: the earlier one installed nothing"
  local earlier_files
  earlier_files="$(files_of "$program_files" | awk '{print $2}' | grep -v '^./Deinstallieren.exe$' | sort)"
  eval "$3" || status=$?
  wineserver -w
  local installed count
  # The setup adds its uninstaller to the folder's files.
  installed="$(files_of "$program_files" | grep -v ' ./Deinstallieren.exe$')"
  count="$(entries | grep -ac "DisplayName    REG_SZ    Turmlabor" || true)"
  if [[ "$status" == 0 && "$installed" == "$shipped" ]]; then
    pass "$kind: exactly this build's files installed; the earlier build's own are gone: $(comm -23 <(echo "$earlier_files") <(echo "$shipped" | awk '{print $2}' | sort) | tr '\n' ' ')"
  else
    fail "$kind: exit $status, differences: $(diff <(echo "$shipped") <(echo "$installed") | head -6 | tr '\n' ' ')"
  fi
  [[ "$count" == 1 ]] && entries | grep -aq "DisplayVersion    REG_SZ    $4" &&
    pass "$kind: one entry in the list of installed programs, version $4" ||
    fail "$kind: $count entries: $(entries | grep -aE 'DisplayName|DisplayVersion' | tr '\n' ' ')"
  wine "$program_files/Turmlabor.exe" >/dev/null 2>&1 &
  local program=$! window
  if window="$(wait_for_window "Turmlabor - Demonstration")"; then
    activate "$window"
    xdotool key alt+n
    wait_for_exit "$program" && pass "$kind: the updated program starts and ends" ||
      fail "$kind: the updated program did not end on Alt+N"
  else
    fail "$kind: the updated program shows no window"
  fi
  wineserver -w
  eval "$5"
  wineserver -w
  local left
  left="$(comm -13 <(echo "$before") <(cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort) |
    grep -v -e '^./users/' -e '^./ProgramData/Microsoft/Windows/Start Menu$' || true)"
  [[ -z "$left" && "$(entries | grep -ac DisplayName || true)" == 0 ]] &&
    pass "$kind: the uninstall leaves nothing" || fail "$kind: left after the uninstall: $left"
}

earlier_setup="$(ls "$earlier"/Turmlabor-*-setup.exe)" earlier_msi="$(ls "$earlier"/Turmlabor-*.msi)"
this_setup="$(ls "$out"/Turmlabor-*-setup.exe)" this_msi="$(ls "$out"/Turmlabor-*.msi)"
echo "from $(basename "$earlier_setup") and $(basename "$earlier_msi") of $earlier"
# The setup's registered silent uninstall, run as a deployment tool runs it.
quiet_uninstall() {
  local quiet
  quiet="$(wine reg query "$uninstall_keys\\Turmlabor" /v QuietUninstallString 2>/dev/null |
    tr -d '\r' | sed -n 's/.*QuietUninstallString    REG_SZ    //p')"
  printf '@%s\r\n' "$quiet" >"$WINEPREFIX/drive_c/quiet-uninstall.bat"
  wine cmd /c 'C:\quiet-uninstall.bat' >/dev/null 2>&1
  rm -f "$WINEPREFIX/drive_c/quiet-uninstall.bat"
}
update setup "wine '$earlier_setup' /S" "wine '$this_setup' /S" "$TURMLABOR_RELEASE" quiet_uninstall
update MSI "wine msiexec /i '$earlier_msi' /qn" "wine msiexec /i '$this_msi' /qn" \
  "$TURMLABOR_MSI_VERSION" "wine msiexec /x '$this_msi' /qn"
((failures == 0))
