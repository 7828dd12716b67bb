#!/usr/bin/env bash
# Builds Turmlabor for 64-bit Windows with MinGW against the Qt for Windows that
# scripts/cross-qt.sh builds once, and makes from it:
#   - Turmlabor/                          a folder that runs on a bare Windows
#   - Turmlabor-<version>-portable.zip    that folder, zipped
#   - Turmlabor-<version>-setup.exe       the German installer (NSIS)
# Also builds the unit tests for Windows (run them with tests/windows-build/run.sh).
# Output: $TURMLABOR_BUILD_DIR (default build-windows/). The maker settings come from
# TURMLABOR_MAKER, TURMLABOR_MAKER_LINE and TURMLABOR_WEB_ADDRESS when they are set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/lib/common.sh"
out="${TURMLABOR_BUILD_DIR:-$root/build-windows}"
qt="$("$root/scripts/cross-qt.sh" | tail -n 1)"
mkdir -p "$out"
triple=x86_64-w64-mingw32

settings=()
for name in TURMLABOR_MAKER TURMLABOR_MAKER_LINE TURMLABOR_WEB_ADDRESS; do
  if [[ -n "${!name:-}" ]]; then
    settings+=("-D$name=${!name}")
  fi
done
cmake -S "$root" -B "$out/cmake" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/windows/mingw-w64-x86_64.cmake" \
  -DCMAKE_FIND_ROOT_PATH="$qt" -DCMAKE_PREFIX_PATH="$qt" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTURMLABOR_WERROR="$(werror_setting)" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tests/windows-build/wine-test.sh" \
  "${settings[@]}" >"$out/configure.log" || {
  cat "$out/configure.log"
  exit 1
}
cmake --build "$out/cmake" -j "$(nproc)"
read_build_facts "$out/cmake"
release="$TURMLABOR_RELEASE"

# The folder: the program, the plugins it loads, Qt's German texts, and every DLL
# that any of them imports, found by walking the import tables until only Windows'
# own system DLLs are left.
app="$out/Turmlabor"
rm -rf "$app"
mkdir -p "$app/platforms" "$app/styles" "$app/translations"
x86_64-w64-mingw32-strip -o "$app/Turmlabor.exe" "$out/cmake/app/Turmlabor.exe"
x86_64-w64-mingw32-strip -o "$app/Turmlabor-Beamer.exe" "$out/cmake/app/Turmlabor-Beamer.exe"
cp "$qt/plugins/platforms/qwindows.dll" "$app/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$app/styles/"
cp /usr/share/qt6/translations/qtbase_de.qm "$app/translations/"
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' >"$app/qt.conf"

gcc_runtime="$(dirname "$("$triple-g++-posix" -print-libgcc-file-name)")"
search=("$qt/bin" "$gcc_runtime" "/usr/$triple/lib" "/usr/$triple/bin")
# Windows' own DLLs, present on every Windows from 10 on.
system_dlls=" advapi32 authz bcrypt comctl32 comdlg32 crypt32 d3d11 d3d12 d3d9 dwmapi dwrite
  dxgi gdi32 imm32 kernel32 msvcrt mpr netapi32 ntdll ole32 oleaut32 rpcrt4 secur32 setupapi
  shcore shell32 shlwapi user32 userenv uxtheme version winmm winspool.drv ws2_32 wtsapi32 "

imports_of() {
  "$triple-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p' | tr -d '\r'
}
find_dll() {
  local dir
  for dir in "${search[@]}"; do
    local hit
    hit="$(find "$dir" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)"
    if [[ -n "$hit" ]]; then
      echo "$hit"
      return 0
    fi
  done
  return 1
}
queue=("$app/Turmlabor.exe" "$app/Turmlabor-Beamer.exe" "$app/platforms/qwindows.dll" "$app/styles/qwindowsvistastyle.dll")
missing=()
while ((${#queue[@]})); do
  file="${queue[0]}"
  queue=("${queue[@]:1}")
  while read -r dll; do
    lower="${dll,,}"
    [[ -e "$app/$lower" || -e "$app/$dll" ]] && continue
    if found="$(find_dll "$dll")"; then
      cp "$found" "$app/$dll"
      queue+=("$app/$dll")
    elif [[ "$system_dlls" == *" ${lower%.dll} "* || "$lower" == api-ms-win-* ]]; then
      continue
    else
      missing+=("$dll (imported by ${file#"$app/"})")
    fi
  done < <(imports_of "$file")
done
if ((${#missing[@]})); then
  printf 'Not found and not a Windows system DLL: %s\n' "${missing[@]}" >&2
  exit 1
fi
find "$app" -name '*.dll' -exec "$triple-strip" --strip-unneeded {} +

# The portable zip: the folder as it is.
zip_file="$out/Turmlabor-$release-portable.zip"
rm -f "$zip_file"
(cd "$out" && cmake -E tar cf "$zip_file" --format=zip Turmlabor)

# The installer. Its file lists come from the folder, so the uninstaller removes
# exactly what the installer wrote.
files="$out/cmake/windows/files.nsh"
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
setup="$out/Turmlabor-$release-setup.exe"
makensis -V2 -INPUTCHARSET UTF8 \
  "-DSETTINGS=$out/cmake/windows/settings.nsh" "-DFILES=$files" \
  "-DOUTFILE=$setup" "-DICON=$root/data/icons/turmlabor.ico" \
  "$root/data/windows/turmlabor.nsi"

echo "Windows program folder: $app"
echo "Portable zip:           $zip_file"
echo "Installer:              $setup"
