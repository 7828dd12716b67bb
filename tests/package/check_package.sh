#!/usr/bin/env bash
# Builds the Debian package as scripts/package.sh builds it, with this build's maker
# settings, and checks it the way a school's administrator would meet it: lintian has
# nothing to say, not even pedantically, it holds exactly the program's files with the
# maker's name, its desktop entry and metadata validate, the unpacked program starts
# in an X server with its icon, and apt can resolve it on this system.
#   check_package.sh PACKAGE_BUILD_DIR APP_ID VERSION MAKER MAKER_LINE WEB_ADDRESS MAINTAINER
set -euo pipefail
build="$1" app_id="$2" version="$3"
work="$(mktemp -d)"
trap 'kill "${program_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

TURMLABOR_PACKAGE_DIR="$build" TURMLABOR_MAKER="$4" TURMLABOR_MAKER_LINE="$5" \
  TURMLABOR_WEB_ADDRESS="$6" TURMLABOR_MAINTAINER="$7" \
  "$(dirname "${BASH_SOURCE[0]}")/../../scripts/package.sh" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; fail "scripts/package.sh"; }
arch="$(dpkg --print-architecture)"
deb="$build/turmlabor_${version}_${arch}.deb"
[[ -f "$deb" ]] || fail "no $deb"
echo "package: $(basename "$deb")"
dpkg-deb -f "$deb" Maintainer | grep -qxF "$7" || fail "maintainer is not $7"

# lintian, pedantic and with informational tags: nothing (it is run as root here,
# which it remarks on).
lintian -I --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
remarks="$(grep -v 'running with root privileges' "$work/lintian.log" || true)"
[[ -z "$remarks" ]] || { echo "$remarks"; fail "lintian has remarks"; }

# Exactly the installed files.
expected="$(sort <<EOF2
./usr/bin/turmlabor
./usr/lib/turmlabor/plugins/wayland-decoration-client/libturmlabor_title_bar.so
./usr/share/applications/$app_id.desktop
./usr/share/doc/turmlabor/changelog.gz
./usr/share/doc/turmlabor/copyright
./usr/share/icons/hicolor/128x128/apps/$app_id.png
./usr/share/icons/hicolor/256x256/apps/$app_id.png
./usr/share/icons/hicolor/48x48/apps/$app_id.png
./usr/share/icons/hicolor/64x64/apps/$app_id.png
./usr/share/icons/hicolor/scalable/apps/$app_id.svg
./usr/share/man/man1/turmlabor.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
EOF2
)"
actual="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
if [[ "$actual" != "$expected" ]]; then
  diff <(echo "$expected") <(echo "$actual") || true
  fail "the package holds other files than the program's"
fi
dpkg-deb -f "$deb" Section | grep -qx education || fail "section is not education"

# The applications menu data, as installed.
root="$work/root"
dpkg-deb -x "$deb" "$root"
# No errors and no warnings: both validators say nothing or only infos.
desktop_report="$(desktop-file-validate "$root/usr/share/applications/$app_id.desktop" 2>&1)" ||
  { echo "$desktop_report"; fail "desktop entry"; }
[[ -z "$desktop_report" ]] || { echo "$desktop_report"; fail "desktop-file-validate has remarks"; }
grep -qx "Icon=$app_id" "$root/usr/share/applications/$app_id.desktop" || fail "Icon= key"
appstream_report="$(appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" 2>&1)" ||
  { echo "$appstream_report"; fail "metainfo"; }
echo "$appstream_report"
if grep -qE '^[EW]:' <<<"$appstream_report"; then fail "appstreamcli reports errors or warnings"; fi
zcat "$root/usr/share/man/man1/turmlabor.1.gz" | grep -q 'ENGLISCHE ZUSAMMENFASSUNG' || fail "man page"

# The unpacked program starts and its main window carries the icon; the desktop entry's
# projector action starts it at double size.
projector_exec="$(sed -n '/^\[Desktop Action projector\]/,/^\[/s/^Exec=//p' \
  "$root/usr/share/applications/$app_id.desktop")"
[[ "$projector_exec" == "env QT_SCALE_FACTOR=2 turmlabor" ]] ||
  fail "projector action's Exec is '$projector_exec'"
# -noreset: the server stays up between the two programs. It would reset when its last
# client goes, and a program connecting just then finds no display.
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c '
  window_width() { # starts the command, prints its main window width, ends it
    bash -c "$1" & local program=$! id=""
    for _ in $(seq 100); do
      id="$(xdotool search --onlyvisible --name "^Turmlabor - Demonstration$" 2>/dev/null | head -1)"
      [[ -n "$id" ]] && break
      sleep 0.1
    done
    [[ -n "$id" ]] || { echo "FAIL: main window did not appear for: $1" >&2; return 1; }
    if [[ "$2" == checks ]]; then
      # The icon follows the first drawing of the window.
      for _ in $(seq 50); do
        xprop -id "$id" _NET_WM_ICON | grep -q "Icon (48 x 48)" && break
        sleep 0.1
      done
      xprop -id "$id" _NET_WM_ICON | grep -q "Icon (48 x 48)" || { echo "FAIL: no window icon" >&2; return 1; }
      xprop -id "$id" WM_CLASS | grep -qF "\"turmlabor\", \"Turmlabor\"" ||
        { echo "FAIL: WM_CLASS is $(xprop -id "$id" WM_CLASS)" >&2; return 1; }
    fi
    xdotool getwindowgeometry "$id" | sed -n "s/.*Geometry: \([0-9]*\)x.*/\1/p"
    kill "$program"; wait "$program" 2>/dev/null || true
  }
  export PATH="$1/usr/bin:$PATH"
  normal="$(window_width turmlabor checks)" || exit 1
  projector="$(window_width "$2")" || exit 1
  [[ "$normal" == 255 && "$projector" == 510 ]] ||
    { echo "FAIL: widths $normal and $projector, not 255 and 510" >&2; exit 1; }
' _ "$root" "$projector_exec" || fail "starting the unpacked program"

# apt resolves what the package depends on.
apt-get install --simulate "$deb" >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get cannot resolve the package"; }
grep -q "^Inst turmlabor" "$work/apt.log" || { cat "$work/apt.log"; fail "apt-get would not install it"; }
echo "PASS: package checks"
