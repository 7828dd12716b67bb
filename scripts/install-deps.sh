#!/usr/bin/env bash
# Installs what Turmlabor needs on Debian 12 or 13, for one or more purposes:
#   install-deps.sh run       building and running the program (the run command)
#   install-deps.sh package   building the Debian package and checking it with lintian
#   install-deps.sh windows   building the Windows version (its Qt, the setup, the MSI)
#   install-deps.sh web       building the browser version (Qt's source, emscripten)
#   install-deps.sh qt        building both Qt builds (Qt's source, MinGW, emscripten),
#                             so the test command can start them before the rest is in
#   install-deps.sh bench     the benchmark (a Release build, Xvfb)
#   install-deps.sh bench-web the browser version's benchmark (Chromium, Node.js)
#   install-deps.sh desktop-checks  the Linux build's window and screen-reader checks
#   install-deps.sh build-root      a build on another Debian release: a root of it
#   install-deps.sh worksheets      the lesson's pages as PDFs (pandoc, Chromium)
#   install-deps.sh test      everything the test command needs (the default)
# Idempotent: when nothing is missing it does nothing and needs no root. Otherwise it
# says once what it installs and why root is needed, then runs apt as root (directly,
# or through sudo, which asks for the password once) without questions.
# With TURMLABOR_LOG set, apt's output goes to that file, not to the terminal.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

run=(
  g++ cmake make
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libxkbcommon-x11-0 libxcb-cursor0
  fonts-liberation qt6-translations-l10n
  # The program's own title bars under Wayland are built against Qt's private interface
  # of its Wayland support; Debian 13 has its headers in a package of their own. Qt's
  # Wayland support itself runs the program on Wayland (and Debian 12's CMake files of
  # qt6-wayland-dev name its plugins).
  qt6-wayland qt6-wayland-dev qt6-base-private-dev
)
if [[ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" != bookworm ]]; then
  run+=(qt6-wayland-private-dev)
fi
# CPack's Debian generator reads the program's libraries with file and dpkg-shlibdeps.
package=(dpkg-dev fakeroot file lintian)
# Qt built from Debian's own source: the tools that build it.
qt_source=(g++ cmake ninja-build perl patch dpkg-dev qt6-base-dev qt6-base-dev-tools)
mingw=(binutils-mingw-w64-x86-64 gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix)
# The Windows version: MinGW, the installer (NSIS), the MSI (wixl, msibuild), signing.
windows=("${qt_source[@]}" "${mingw[@]}" qt6-translations-l10n nsis msitools wixl
  osslsigncode openssl)
# The browser version: Qt built from Debian's source with Debian's emscripten.
# brotli and gzip write the precompressed copies a web server sends instead.
web=("${qt_source[@]}" fonts-liberation qt6-translations-l10n emscripten python3 brotli gzip)
# Each Qt build runs in a root of its Qt's Debian release where the host is another one.
build_root=(mmdebstrap)
qt=("${qt_source[@]}" "${mingw[@]}" emscripten python3 "${build_root[@]}")
# The start-up benchmark watches a virtual X server draw.
bench=(pkg-config xvfb xauth x11-utils libxcb-damage0-dev)
# Served as a school's server would: nginx with its brotli module.
web_server=(nginx libnginx-mod-http-brotli-static)
bench_web=(xvfb xauth chromium nodejs "${web_server[@]}")
# The window, end-to-end and screen-reader checks of the Linux build: Xvfb, AT-SPI, and
# a real screen reader with speech that goes nowhere (Orca, speech-dispatcher, eSpeak NG).
desktop_checks=(
  pkg-config xvfb xauth xdotool x11-utils imagemagick fonts-dejavu-core
  python3 strace dbus-x11 dbus-daemon dbus-bin at-spi2-core python3-pyatspi openbox
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng libao4
  # Wayland: GNOME's compositor, sway and weston, nested in Xvfb, with XWayland and Qt's
  # Wayland support.
  mutter sway weston xwayland qt6-wayland
  # KDE Plasma's KWin (X11 and Wayland, Breeze) and Xfce's xfwm4.
  kwin-x11 kwin-wayland kwin-style-breeze xfwm4
)
# KWin's shortcuts' service: KDE Frameworks 5's on Debian 12, Plasma 6's daemon on 13.
if [[ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" == bookworm ]]; then
  desktop_checks+=(libkf5globalaccel-bin)
else
  desktop_checks+=(kglobalacceld)
fi
test=(
  "${desktop_checks[@]}"
  desktop-file-utils appstream python3-pefile
  # The sanitizer and fuzz builds: the release's own clang and its runtime.
  clang libclang-rt-dev
  libxcb-damage0-dev # the start-up benchmark watches the X server draw
  mmdebstrap zstd # fresh Debian roots, in which the README's commands are tried
  # Windows under Wine, with a window manager and Windows' own dialog font.
  wine wine64 openbox fonts-wine
  # The browsers the browser version is tested in (driven by puppeteer-core from npm,
  # which downloads no browser of its own); WebKit, Safari's engine, as WebKitGTK's
  # MiniBrowser driven through WebKitWebDriver.
  chromium firefox-esr nodejs webkit2gtk-driver
  # The server configurations shipped with the browser version, tried in nginx and in
  # Apache (its program and modules only: no service of its own).
  "${web_server[@]}" apache2-bin
)

# The lesson's pages printed as PDFs (scripts/make-worksheets.sh): Markdown to a web page,
# printed by Chromium, its pages counted.
worksheets=(pandoc chromium poppler-utils fonts-dejavu-core)
test+=("${worksheets[@]}")

# npm, which fetches the pinned puppeteer-core of the browser tests and the benchmark:
# Debian's nodejs comes without it (its package npm); a Node.js from elsewhere (such as
# NodeSource's) brings its own, which Debian's would clash with.
if ! command -v npm >/dev/null; then
  test+=(npm)
  bench_web+=(npm)
fi

purposes=("$@")
((${#purposes[@]})) || purposes=(test)
packages=()
needs_qt_source=false
for purpose in "${purposes[@]}"; do
  case "$purpose" in
    run) packages+=("${run[@]}") ;;
    package) packages+=("${run[@]}" "${package[@]}") ;;
    windows) packages+=("${run[@]}" "${windows[@]}") needs_qt_source=true ;;
    web) packages+=("${web[@]}") needs_qt_source=true ;;
    qt) packages+=("${qt[@]}") needs_qt_source=true ;;
    bench) packages+=("${run[@]}" "${bench[@]}") ;;
    bench-web) packages+=("${bench_web[@]}") ;;
    desktop-checks) packages+=("${run[@]}" "${desktop_checks[@]}") ;;
    build-root) packages+=("${build_root[@]}") ;;
    worksheets) packages+=("${worksheets[@]}") ;;
    test)
      packages+=("${run[@]}" "${package[@]}" "${windows[@]}" "${web[@]}" "${test[@]}")
      needs_qt_source=true
      ;;
    *)
      echo "usage: $0 [run|package|windows|web|qt|bench|bench-web|desktop-checks|build-root|worksheets|test]..." >&2
      exit 2
      ;;
  esac
done

# Debian 12 has no package of the private headers of Qt's Wayland support that the
# program's title bars are built against: the build takes them from Debian's source.
if [[ "$(. /etc/os-release && echo "${VERSION_CODENAME:-}")" == bookworm &&
  " ${packages[*]} " == *" qt6-wayland-dev "* ]]; then
  needs_qt_source=true
fi

missing=()
for p in "${packages[@]}"; do
  if [[ " ${missing[*]} " != *" $p "* ]] &&
    ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The Windows and browser builds compile Debian's own Qt source, which apt fetches from
# a deb-src entry for the suite the host's Qt comes from (scripts/lib/debian-source.sh).
source_list=/etc/apt/sources.list.d/turmlabor-deb-src.sources
add_source=()
if $needs_qt_source && ! grep -rqs -e '^Types:.*deb-src' -e '^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  add_source=(--add-source "$source_list" "$(. /etc/os-release && echo "$VERSION_CODENAME")")
fi

if ((${#missing[@]} == 0 && ${#add_source[@]} == 0)); then
  exit 0
fi

helper=(bash "$root/scripts/lib/apt-install.sh" "${add_source[@]}" "${missing[@]}")
if ((${#missing[@]})); then
  why="${#missing[@]} Debian packages are missing (${missing[*]:0:4}${missing[4]:+ …}); installing them needs root"
else
  why="apt needs Debian's source packages for Qt's source; adding them needs root"
fi
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null; then
  echo "Turmlabor: $why, so sudo asks for your password once." >&2
  # sudo drops the environment, so the helper sets apt's non-interactive mode itself.
  as_root=(sudo)
else
  echo "Turmlabor: $why; run this as root, or install sudo and add yourself to the group sudo." >&2
  exit 1
fi
status=0
if [[ -n "${TURMLABOR_LOG:-}" ]]; then
  "${as_root[@]}" "${helper[@]}" >>"$TURMLABOR_LOG" 2> >(tee -a "$TURMLABOR_LOG" >&2) || status=$?
else
  "${as_root[@]}" "${helper[@]}" || status=$?
fi
if ((status != 0)); then
  if [[ -n "${TURMLABOR_LOG:-}" ]]; then
    echo "Turmlabor: installing the Debian packages failed; the whole log is in $TURMLABOR_LOG" >&2
  else
    echo "Turmlabor: installing the Debian packages failed (apt's output is above)" >&2
  fi
  exit "$status"
fi
