#!/usr/bin/env bash
# The checks of the Windows build under Wine, one per CTest test (tests/wine/CMakeLists.txt):
#   checks.sh CHECK
# They share a session that the fixture `wine_prefix` sets up once: an X server of its own
# with a window manager, and a Wine prefix; its facts are kept in $TURMLABOR_WINE_SESSION.
# The build's output folder (the program folder, the setup, the MSI) is
# $TURMLABOR_WINDOWS_OUTPUT. A check prints PASS or FAIL for what it looks at and fails
# when one FAIL was printed.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/windows_on_screen.sh"
check="$1"
session="${TURMLABOR_WINE_SESSION:?}"
out="${TURMLABOR_WINDOWS_OUTPUT:?}"
read_build_facts "$out/cmake"
maker="$TURMLABOR_MAKER" maker_line="$TURMLABOR_MAKER_LINE" web_address="$TURMLABOR_WEB_ADDRESS"
release="$TURMLABOR_RELEASE"
setup="$out/Turmlabor-$release-setup.exe"
shots="$out/screenshots"
mkdir -p "$shots"

failures=0
wait_for_wine=true
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "PASS: $*"; }

# The session's facts, once the prefix is up: WINEPREFIX, DISPLAY and the rest.
if [[ "$check" != prefix_up && ( "$check" != prefix_down || -f "$session/env" ) ]]; then
  # shellcheck source=/dev/null
  source "$session/env"
fi
program_files="${WINEPREFIX:-}/drive_c/Program Files/Turmlabor"
start_menu="${WINEPREFIX:-}/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
projector_lnk="$start_menu/Turmlabor für den Beamer (doppelte Größe).lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Turmlabor'
dpi_key='HKCU\Control Panel\Desktop'

# Writes a registry value. The server stays up 3 s after the last program: a write that
# starts as it goes down fails, and once more, with a new server, it succeeds.
registry_add() {
  wine reg add "$@" /f >/dev/null 2>&1 || { wineserver -w; wine reg add "$@" /f >/dev/null; }
}
# Waits until no Turmlabor.exe runs and its mutex is free; says what is left otherwise.
program_gone() { wine "$WINEPREFIX/drive_c/program_gone.exe" | tr -d '\r'; }
# Signed when the test command gave a throw-away certificate authority.
verify_signature() {
  if osslsigncode verify -CAfile "$TURMLABOR_TEST_CA" -in "$1" >/dev/null 2>&1; then
    pass "signed: $(basename "$1")"
  else
    fail "no valid signature: $1"
  fi
}
entries() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -c "DisplayName    REG_SZ    Turmlabor" || true
}
# What drive C: holds outside Windows' own folder.
drive_c_listing() { (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -print | sort); }

# The session: an X server on a display no other server uses, a real window manager (it
# gives the window that Windows would activate, a message box, the keyboard, as Windows
# does), and a Wine prefix with Windows' own dialog fonts.
prefix_up() {
  mkdir -p "$session"
  local display
  display="$(free_x_display 70)"
  setsid Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  echo "xvfb_pid=$!" >"$session/env"
  wait_for_x_server "$display"
  DISPLAY="$display" setsid openbox </dev/null >/dev/null 2>&1 &
  local prefix
  prefix="$(mktemp -d "${TMPDIR:-/tmp}/turmlabor-wine.XXXXXX")"
  # Where the programs built for Windows find Qt, and the runtime of the compiler they
  # were built with: the program folder carries it (the build's MinGW may be another
  # release's than this machine's).
  local dlls="Z:${TURMLABOR_QT_BINS//\//\\};Z:${out//\//\\}\\Turmlabor"
  cat >>"$session/env" <<EOF
wm_pid=$!
export DISPLAY='$display' WINEPREFIX='$prefix' WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
test_dlls='$dlls'
EOF
  source "$session/env"
  echo "Wine prefix $WINEPREFIX on $DISPLAY"
  local start=$SECONDS
  # The server stays up 3 s after the last program ends: the steps follow one another
  # without restarting it, and "wineserver -w" still waits for all of them.
  wineserver -p3
  wineboot -i >/dev/null 2>&1
  wineserver -w
  # Qt's log on stderr (Wine passes no QT_ variable from outside, but reads this key).
  registry_add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1
  # Windows' own dialog fonts where Windows keeps them: Wine's MS Sans Serif (a bitmap
  # font, as on Windows) and Tahoma (fonts-wine), which the prefix's registry already
  # names but this Wine does not bring along. The unit tests draw offscreen, with the
  # faces of their own folder (test_fonts_up).
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  x86_64-w64-mingw32-gcc-posix -O1 -o "$WINEPREFIX/drive_c/program_gone.exe" "$here/program_gone.c"
  pass "prefix ready in $((SECONDS - start)) s"
}
prefix_down() {
  [[ -z "${WINEPREFIX:-}" ]] || wineserver -k 2>/dev/null || true
  kill "${wm_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true
  rm -rf "${WINEPREFIX:-}" "$session"
}

# The unit and window tests check the windows against their design, which needs a face
# of the design's metrics. They run offscreen, where Qt reads faces from a folder rather
# than from Windows: a folder with only the face the Linux build draws with (Liberation
# Sans). The installed program gets Windows' own fonts; tst_text_fit checks other faces.
test_fonts_up() {
  mkdir -p "$WINEPREFIX/drive_c/testfonts"
  cp /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf "$WINEPREFIX/drive_c/testfonts/"
  registry_add 'HKCU\Environment' /v QT_QPA_FONTDIR /d 'C:\testfonts'
  pass "the unit tests' font folder"
}
test_fonts_down() {
  wine reg delete 'HKCU\Environment' /v QT_QPA_FONTDIR /f >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX/drive_c/testfonts"
}

version_record() {
  if /usr/bin/python3 "$here/../package/check_version_record.py" "$out/Turmlabor/Turmlabor.exe" \
    "$maker" "$maker_line" "$web_address" "$TURMLABOR_VERSION_RECORD"; then
    pass "version record"
  else
    fail "version record"
  fi
  # The text beside the program names the Qt its DLLs are and every patch it was built
  # with, as the Qt build wrote them down.
  local notes="$out/Turmlabor/Qt-Version.txt" source_list="$TURMLABOR_QT_PREFIX/turmlabor-qt-source.txt"
  local line missing=()
  while read -r line; do
    grep -qF -- "$line" "$notes" 2>/dev/null || missing+=("$line")
  done <"$source_list"
  if grep -q "verwendet Qt $TURMLABOR_QT_VERSION," "$notes" 2>/dev/null && ((${#missing[@]} == 0)) &&
    (($(wc -l <"$source_list") > 1)); then
    pass "Qt-Version.txt: Qt $TURMLABOR_QT_VERSION, $(head -1 "$source_list"), $(($(wc -l <"$source_list") - 1)) patches"
  else
    fail "Qt-Version.txt lacks: ${missing[*]:-the Qt version}"
  fi
}

sums_and_signatures() {
  if (cd "$out" && sha256sum --quiet -c SHA256SUMS); then
    pass "SHA256SUMS matches the zip and the setup"
  else
    fail "SHA256SUMS does not match"
  fi
  if [[ -n "${TURMLABOR_TEST_CA:-}" ]]; then
    verify_signature "$out/Turmlabor/Turmlabor.exe"
    verify_signature "$out/Turmlabor/Turmlabor-Beamer.exe"
    verify_signature "$setup"
  fi
}

# The silent install; what drive C: held before it is kept for the uninstall's check.
install() {
  drive_c_listing >"$session/before-install"
  wine "$setup" /S
  wineserver -w
  [[ -f "$program_files/Turmlabor.exe" ]] && pass "Turmlabor.exe under Program Files" ||
    fail "no Turmlabor.exe under Program Files"
  [[ -f "$program_files/platforms/qwindows.dll" ]] || fail "no platform plugin installed"
  [[ -f "$start_menu/Turmlabor.lnk" ]] && pass "Start-menu shortcut" || fail "no Start-menu shortcut"
  [[ -f "$projector_lnk" ]] && pass "projector shortcut" || fail "no projector shortcut"
  # reg writes in the console's code page 850.
  local entry field
  entry="$(wine reg query "$uninstall_key" 2>/dev/null | iconv -f CP850 -t UTF-8 | tr -d '\r')"
  for field in "DisplayName    REG_SZ    Turmlabor" "DisplayVersion    REG_SZ    $release" \
    "Publisher    REG_SZ    $maker" "UninstallString    REG_SZ    \"C:\\Program Files\\Turmlabor\\Deinstallieren.exe\""; do
    grep -qF "$field" <<<"$entry" || fail "uninstall entry lacks: $field"
  done
  grep -q "DisplayName" <<<"$entry" && pass "entry in the list of installed programs"
  if [[ -n "${TURMLABOR_TEST_CA:-}" ]]; then
    verify_signature "$program_files/Deinstallieren.exe"
  fi
}

keyboard() {
  if "$here/drive_program.sh" "C:\\Program Files\\Turmlabor\\Turmlabor.exe" "$shots"; then
    pass "program worked by keyboard, exit code 0 (screenshots in $shots)"
  else
    fail "program by keyboard"
  fi
}

projector() {
  local width
  if width="$("$here/projector_width.sh" "C:\\Program Files\\Turmlabor\\Turmlabor-Beamer.exe" "$shots")" &&
    [[ "$width" == 510 ]]; then
    pass "projector launcher: main window 510 pixels wide"
  else
    fail "projector launcher: main window width '${width:-}', not 510"
  fi
}

# The text-fit test on Windows' own platform, with the fonts Wine draws with: each window
# fitted to its texts in the face and size the machine gives, as the installed program is.
text_fit() {
  export WINEPATH="$test_dlls"
  # On Windows' own platform the test writes its results only into a file.
  text_fits() {
    local log="$WINEPREFIX/drive_c/text-fit.txt"
    rm -f "$log"
    wine "$out/cmake/tests/forms/tst_text_fit.exe" -platform windows -o 'C:\text-fit.txt,txt' \
      "everyTextFitsWhateverTheFont:the machine's own" >/dev/null 2>&1
    if grep -q "^Totals: 3 passed, 0 failed" "$log" 2>/dev/null; then
      pass "every text fits Windows' own fonts $1"
    else
      fail "a text does not fit Windows' own fonts $1"
      grep -E "^FAIL|Loc:" "$log" 2>/dev/null | head -6
    fi
    rm -f "$log"
  }
  local dpi
  for dpi in 96 120 144; do
    registry_add "$dpi_key" /v LogPixels /t REG_DWORD /d "$dpi"
    wineserver -w
    text_fits "at $dpi dpi"
  done
  wine reg delete "$dpi_key" /v LogPixels /f >/dev/null 2>&1 || true
  # Wine hands the program no QT_ variable from here; one in the prefix's environment it does.
  registry_add 'HKCU\Environment' /v QT_SCALE_FACTOR /d 2
  wineserver -w
  text_fits "at double size (the projector)"
  wine reg delete 'HKCU\Environment' /v QT_SCALE_FACTOR /f >/dev/null 2>&1 || true
}

dpi_144() {
  registry_add "$dpi_key" /v LogPixels /t REG_DWORD /d 144
  wineserver -w
  if "$here/shoot_windows.sh" "C:\\Program Files\\Turmlabor\\Turmlabor.exe" "$shots" 144dpi >/dev/null; then
    pass "at 144 dpi: screenshots wine-144dpi-*.png"
  else
    fail "no main window at 144 dpi"
  fi
  wine reg delete "$dpi_key" /v LogPixels /f >/dev/null 2>&1 || true
  # At 125 % and 150 % the letters in these screenshots lose pixel columns and rows. The
  # cause is this Wine's GDI, not the program: GDI alone, without Qt, draws glyphs beyond
  # the boxes it reports for them, and Qt's GDI font engine cuts each glyph to its box.
  # Said here so that whoever looks at the screenshots knows.
  local probe probe_says
  probe="$(mktemp -d)/glyph_box_probe.exe"
  if x86_64-w64-mingw32-gcc-posix -O1 -o "$probe" "$here/glyph_box_probe.c" -lgdi32 &&
    probe_says="$(wine "$probe" | tr -d '\r')"; then
    sed 's/^/note: Wine'"'"'s GDI, /' <<<"$probe_says"
  fi
  rm -rf "$(dirname "$probe")"
}

high_contrast() {
  if "$here/high_contrast.sh" "C:\\Program Files\\Turmlabor\\Turmlabor.exe" "$shots"; then
    pass "white on black in the high-contrast theme (screenshots wine-high-contrast-*.png)"
  else
    fail "the high-contrast theme"
  fi
}

dark_mode() {
  if "$here/dark_mode.sh" "C:\\Program Files\\Turmlabor\\Turmlabor.exe" "$shots"; then
    pass "the same light windows with Windows set to dark (screenshots wine-light-*.png, wine-dark-*.png)"
  else
    fail "dark mode"
  fi
}

without_plugin() {
  local broken="$WINEPREFIX/drive_c/Turmlabor-ohne-Plugin" box status=0
  cp -r "$out/Turmlabor" "$broken"
  rm "$broken/platforms/qwindows.dll"
  wine "$broken/Turmlabor.exe" &
  local broken_pid=$!
  if box="$(wait_for_window Turmlabor)"; then
    import -window root "$shots/wine-no-plugin.png" 2>/dev/null || true
    xdotool windowactivate --sync "$box" key Return 2>/dev/null || xdotool key Return
    wait "$broken_pid" || status=$?
    [[ "$status" == 1 ]] && pass "a message box, then exit code 1" || fail "exit code $status, not 1"
  else
    kill "$broken_pid" 2>/dev/null || true
    fail "no message box when the platform plugin is missing"
  fi
  wineserver -w
  rm -rf "$broken"
}

# An older setup, whose program had a file the newer one no longer ships, installed into
# another folder; the newer setup then goes to its own folder and removes the older one.
setup_over_older() {
  local older elsewhere="$WINEPREFIX/drive_c/Anderswo/Turmlabor" status=0
  older="$(mktemp -d)"
  cp -r "$out/Turmlabor" "$older/Turmlabor"
  echo "von einer früheren Version" >"$older/Turmlabor/Veraltet.txt"
  "$root/scripts/make-setup.sh" "$older/Turmlabor" "$out/cmake/windows/settings.nsh" "$older/alt-setup.exe"
  wine "$older/alt-setup.exe" /S '/D=C:\Anderswo\Turmlabor' || status=$?
  wineserver -w
  if [[ "$status" == 0 && -f "$elsewhere/Veraltet.txt" && ! -e "$program_files" && "$(entries)" == 1 ]]; then
    pass "/D= into another folder: the installation there replaced the earlier one, one entry"
  else
    fail "/D=: exit $status, there: $(ls "$elsewhere" 2>&1 | head -1), earlier folder: $(ls "$program_files" 2>&1 | head -1), entries: $(entries)"
  fi
  status=0
  wine "$setup" /S || status=$?
  wineserver -w
  if [[ "$status" == 0 && ! -e "$elsewhere" && -f "$program_files/Turmlabor.exe" && "$(entries)" == 1 ]]; then
    pass "the newer setup removed the older installation first: no stale file, one entry"
  else
    fail "over the older installation: exit $status, left: $(find "$elsewhere" 2>&1 | head -3), entries: $(entries)"
  fi
  rm -rf "$older"
  # The folder above the one chosen with /D= was this test's choice; the setup made it.
  rmdir "$WINEPREFIX/drive_c/Anderswo" 2>/dev/null || true
}

refused_while_running() {
  wine "$program_files/Turmlabor.exe" </dev/null >/dev/null 2>&1 &
  local running_pid=$! before_files status=0
  wait_for_window "Turmlabor - Demonstration" >/dev/null || fail "the program shows no window"
  snapshot() { (cd "$program_files" && find . -type f -exec md5sum {} + | sort); }
  before_files="$(snapshot)"
  wine "$setup" /S || status=$?
  if [[ "$status" != 0 && "$(snapshot)" == "$before_files" ]]; then
    pass "the setup refuses while the program runs (exit code $status), nothing changed"
  else
    fail "the setup while the program runs: exit code $status, files changed: $([[ "$(snapshot)" == "$before_files" ]] && echo no || echo yes)"
  fi
  # TURMLABOR_TEST_PLANT_RACE=1 leaves the program running into the uninstall, to show
  # that the uninstall then fails and says why.
  if [[ "${TURMLABOR_TEST_PLANT_RACE:-}" != 1 ]]; then
    wine taskkill /f /im Turmlabor.exe >/dev/null 2>&1 || true
    wait "$running_pid" 2>/dev/null || true
  else
    wait_for_wine=false
  fi
}

# The registered silent uninstall, run as a deployment tool runs it; nothing of the
# program may be left.
uninstall() {
  local left quiet status=0
  # The uninstaller refuses while a program of an earlier check still runs: wait until it
  # is gone.
  if left="$(program_gone)"; then
    pass "no Turmlabor.exe runs and its mutex is free"
  else
    fail "before the uninstall, a program of an earlier check is $left"
  fi
  quiet="$(wine reg query "$uninstall_key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
    sed -n 's/.*QuietUninstallString    REG_SZ    //p')"
  # Run exactly as written, as a tool's command line: from a batch file, in the console's
  # code page (850, as reg wrote it).
  printf '@%s\r\n' "$quiet" >"$WINEPREFIX/drive_c/quiet-uninstall.bat"
  wine cmd /c 'C:\quiet-uninstall.bat' >/dev/null 2>&1 || status=$?
  rm -f "$WINEPREFIX/drive_c/quiet-uninstall.bat"
  # No waiting for Wine here: when the command returns, the uninstall must be done.
  if [[ "$status" == 0 && ! -e "$program_files" ]]; then
    pass "when the uninstall command returns, exit code 0 and the folder is gone"
  elif [[ "$status" == 3 ]]; then
    fail "uninstall command: exit code 3, refused because Turmlabor runs; left: $(ls "$program_files" | tr '\n' ' ')"
  else
    fail "uninstall command: exit code $status, left: $(find "$program_files" 2>&1 | head -3)"
  fi
  # Whatever ran is ended before the MSI check (only a planted race leaves something).
  wine taskkill /f /im Turmlabor.exe >/dev/null 2>&1 || true
  wineserver -w
  [[ ! -e "$program_files" ]] && pass "program folder removed" || fail "left behind: $(find "$program_files")"
  [[ ! -e "$start_menu/Turmlabor.lnk" ]] || fail "Start-menu shortcut left behind"
  [[ ! -e "$projector_lnk" ]] || fail "projector shortcut left behind"
  wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "uninstall entry left behind"
  left="$(comm -13 "$session/before-install" <(drive_c_listing) |
    grep -v -e '^./users/' -e '^./ProgramData/Microsoft/Windows/Start Menu$' || true)"
  [[ -z "$left" ]] && pass "nothing of the program left on drive C:" || fail "left on drive C: $left"
}

msi() {
  local msi="$out/Turmlabor-$release.msi" msi_version="$TURMLABOR_MSI_VERSION" summary properties
  summary="$(msiinfo suminfo "$msi")"
  properties="$(msiinfo export "$msi" Property | tr -d '\r')"
  grep -q "^Template: x64;1031$" <<<"$summary" && pass "MSI: x64, German (1031)" ||
    fail "MSI summary: $(grep Template <<<"$summary")"
  grep -qP "^ALLUSERS\t1$" <<<"$properties" && grep -qP "^ProductVersion\t$msi_version$" <<<"$properties" &&
    pass "MSI: per machine (ALLUSERS=1), ProductVersion $msi_version" ||
    fail "MSI properties: $(grep -P '^(ALLUSERS|ProductVersion)\t' <<<"$properties" | tr '\n' ' ')"
  if [[ -n "${TURMLABOR_TEST_CA:-}" ]]; then
    verify_signature "$msi"
  fi
  # An older MSI of the same product, with a file the newer one no longer ships.
  local older_folder older_msi before status=0 installed shipped shortcuts entry left
  older_folder="$(mktemp -d)/Turmlabor"
  cp -r "$out/Turmlabor" "$older_folder"
  echo "von einer früheren Version" >"$older_folder/Veraltet.txt"
  older_msi="$(dirname "$older_folder")/Turmlabor-alt.msi"
  "$root/scripts/make-msi.sh" "$older_folder" 0.9.0 "$maker" "$web_address" "$older_msi" 2>/dev/null
  before="$(drive_c_listing)"
  wine msiexec /i "$older_msi" /qn || status=$?
  [[ "$status" == 0 && -f "$program_files/Veraltet.txt" ]] || fail "the older MSI did not install (exit $status)"
  status=0
  wine msiexec /i "$msi" /qn || status=$?
  installed="$(cd "$program_files" 2>/dev/null && find . -type f -exec sha256sum {} + | sort)"
  shipped="$(cd "$out/Turmlabor" && find . -type f -exec sha256sum {} + | sort)"
  if [[ "$status" == 0 && "$installed" == "$shipped" && "$(entries)" == 1 ]]; then
    pass "MSI upgrade: exactly the portable folder's files, no stale file, one product"
  else
    fail "MSI upgrade: exit $status, entries $(entries), differences: $(diff <(echo "$shipped") <(echo "$installed") | head -5)"
  fi
  shortcuts="$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Turmlabor*.lnk' | wc -l)"
  [[ "$shortcuts" == 2 ]] && pass "MSI: both Start-menu shortcuts" || fail "MSI: $shortcuts shortcuts, not 2"
  entry="$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -A30 "DisplayName    REG_SZ    Turmlabor" || true)"
  grep -q "DisplayVersion    REG_SZ    $msi_version" <<<"$entry" && pass "MSI: the entry in Apps and features" ||
    fail "MSI entry: $entry"
  status=0
  wine msiexec /i "$older_msi" /qn || status=$?
  [[ "$status" != 0 && ! -e "$program_files/Veraltet.txt" && "$(entries)" == 1 ]] &&
    pass "MSI: the older version is refused (exit code $status)" ||
    fail "MSI downgrade: exit code $status, entries $(entries)"
  status=0
  wine msiexec /x "$msi" /qn || status=$?
  wineserver -w
  left="$(comm -13 <(echo "$before") <(drive_c_listing) || true)"
  [[ "$status" == 0 && -z "$left" && "$(entries)" == 0 ]] &&
    pass "MSI uninstall: nothing left on drive C: outside Windows' own folders" ||
    fail "MSI uninstall: exit code $status, entries $(entries), left: $left"
  rm -rf "$(dirname "$older_folder")"
}

case "$check" in
  prefix_up | prefix_down | test_fonts_up | test_fonts_down | version_record | \
    sums_and_signatures | install | keyboard | projector | text_fit | dpi_144 | high_contrast | \
    dark_mode | without_plugin | setup_over_older | refused_while_running | uninstall | msi) "$check" ;;
  *)
    echo "no such check: $check" >&2
    exit 2
    ;;
esac
# Every Wine program of this check has ended before the next check begins (and none
# keeps CTest waiting for its output).
if $wait_for_wine && [[ "$check" != prefix_down ]]; then
  wineserver -w
fi
((failures == 0))
