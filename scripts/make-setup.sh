#!/usr/bin/env bash
# Makes the German setup (NSIS) from the Windows program folder:
#   scripts/make-setup.sh FOLDER SETTINGS.nsh OUT.exe
# Its file lists come from the folder, so the uninstaller removes exactly what the setup
# wrote. With TURMLABOR_SIGN_PFX set, the uninstaller inside it is signed before it goes
# in (the setup itself is signed by the caller).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
app="$(realpath "$1")" settings="$(realpath "$2")" setup="$(realpath -m "$3")"
files="$(mktemp --suffix=.nsh)"
trap 'rm -f "$files"' EXIT
{
  echo '!macro FileList'
  (cd "$app" && find . -type d | sort) | while read -r dir; do
    win="${dir#.}"
    win="${win//\//\\}"
    echo "  SetOutPath \"\$INSTDIR$win\""
    (cd "$app/$dir" && find . -maxdepth 1 -type f | sort) | while read -r f; do
      echo "  File \"$app/${dir#./}/${f#./}\""
    done
  done
  echo '  SetOutPath "$INSTDIR"'
  echo '!macroend'
  echo '!macro UnFileList'
  (cd "$app" && find . -type f | sort) | while read -r f; do
    win="${f#./}"
    echo "  Delete \"\$INSTDIR\\${win//\//\\}\""
  done
  (cd "$app" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
    win="${dir#./}"
    echo "  RMDir \"\$INSTDIR\\${win//\//\\}\""
  done
  echo '!macroend'
  echo "!define SIZE_KB $(du -sk "$app" | cut -f1)"
} >"$files"
sign_uninstaller=()
if [[ -n "${TURMLABOR_SIGN_PFX:-}" ]]; then
  sign_uninstaller=("-DSIGN=$root/scripts/sign-windows.sh")
fi
makensis -V2 -INPUTCHARSET UTF8 \
  "-DSETTINGS=$settings" "-DFILES=$files" \
  "-DOUTFILE=$setup" "-DICON=$root/data/icons/turmlabor.ico" "${sign_uninstaller[@]}" \
  "$root/data/windows/turmlabor.nsi"
