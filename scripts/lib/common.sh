# Helpers that the scripts share; source it, after setting `root` to the checkout.

# Prints the first display (":N") from number FIRST on that no X server holds: neither
# its socket nor its lock file is there.
free_x_display() {
  local n="$1"
  while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do
    n=$((n + 1))
  done
  echo ":$n"
}

# Waits until the X server on DISPLAY answers (at most 5 s).
wait_for_x_server() {
  local _
  for _ in $(seq 50); do
    xdpyinfo -display "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no X server answers on $1" >&2
  return 1
}

# Compiler warnings are errors in CI, not on a developer's machine.
werror_setting() {
  [[ "${CI:-}" == "true" ]] && echo ON || echo OFF
}

# Reads what CMake wrote for the scripts about the build in folder $1: the version, the
# maker settings, the Qt it was built with (TURMLABOR_* variables).
read_build_facts() {
  # shellcheck source=/dev/null
  source "$1/turmlabor-build.env"
}

# Builds the CMake build folder $2, writing the whole output to the file $3 and a line
# of progress to stderr at every tenth of the steps: "$1: 525/1050 steps, 12 min". On a
# failure it shows the end of the output.
build_with_progress() {
  local label="$1" dir="$2" log="$3" started=$SECONDS status=0
  NINJA_STATUS="[%f/%t] " cmake --build "$dir" -j "$(nproc)" 2>&1 | tee "$log" |
    {
      local line done all shown=0
      while IFS= read -r line; do
        [[ "$line" =~ ^\[([0-9]+)/([0-9]+)\] ]] || continue
        done="${BASH_REMATCH[1]}" all="${BASH_REMATCH[2]}"
        if ((done * 10 / all > shown)); then
          shown=$((done * 10 / all))
          echo "$label: $done/$all steps, $(((SECONDS - started) / 60)) min" >&2
        fi
      done
    } || status=$?
  if ((status != 0)); then
    tail -40 "$log" >&2
    echo "$label: the build failed after $(((SECONDS - started) / 60)) min; the whole output is in $log" >&2
    return "$status"
  fi
}

# The version of Debian's Qt that the host has, e.g. 6.4.2+dfsg-10, and its upstream part.
qt_host_version() { dpkg-query -W -f='${Version}' qt6-base-dev; }

# Unpacks Debian's own qt6-base source, of the host's version, into the folder $1/src,
# with every patch of Debian's that comes from Qt's makers applied in the series' order:
# those named upstream_*, and every security fix (named cve-* on Debian 12), whatever its
# name. Debian's own packaging patches are left out. A patch that does not apply stops
# the build, and so does a series of which none is chosen (a renaming would otherwise
# ship Qt without its fixes). Writes Debian's version and the patches applied, one per
# line, to $1/qt-source.txt and says them on stderr, so that the build log has them.
# Fetched by apt as debian-source.sh fetches it.
unpack_qt_source() {
  local work="$1" version dsc
  version="$(qt_host_version)"
  dsc="$(bash "$(dirname "${BASH_SOURCE[0]}")/debian-source.sh" qt6-base-dev "$work")" || return 1
  dpkg-source --skip-patches -x "$dsc" "$work/src" >/dev/null || return 1
  local patches=() fix
  mapfile -t patches < <(grep -v '^#' "$work/src/debian/patches/series" |
    grep -i -E '^upstream_|cve' | awk '{print $1}')
  if ((${#patches[@]} == 0)); then
    echo "Debian's qt6-base $version names no upstream or security patch in its series; stopped rather than build Qt without them" >&2
    return 1
  fi
  for fix in "${patches[@]}"; do
    patch -d "$work/src" -p1 -s --no-backup-if-mismatch <"$work/src/debian/patches/$fix" || {
      echo "Debian's patch $fix does not apply to qt6-base $version" >&2
      return 1
    }
  done
  printf '%s\n' "qt6-base $version" "${patches[@]}" >"$work/qt-source.txt"
  echo "Qt from Debian's qt6-base $version with ${#patches[@]} of Debian's patches: ${patches[*]}" >&2
}

# Debian's emscripten, as Qt for WebAssembly looks for an Emscripten SDK: a small
# stand-in SDK folder under $1 (a one-line .emscripten and links to Debian's em* tools),
# EMSDK pointing at it, emscripten's tools finding Debian's Node modules.
# Sets EMSCRIPTEN_TOOLCHAIN to Debian's CMake toolchain file.
use_debian_emscripten() {
  local sdk="$1/emsdk-debian" tool
  mkdir -p "$sdk/upstream/emscripten"
  echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$sdk/.emscripten"
  for tool in /usr/bin/em*; do
    ln -sfn "$tool" "$sdk/upstream/emscripten/$(basename "$tool")"
  done
  ln -sfn /usr/share/emscripten/cmake "$sdk/upstream/emscripten/cmake"
  export EMSDK="$sdk"
  export EMSCRIPTEN=/usr/share/emscripten # where Debian's toolchain file finds the rest
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  # Debian's own Python: each em* tool is a Python program, and a version manager's
  # python3 ahead in PATH (pyenv's takes 0.7 s to start) would be paid on every compile.
  export EMSDK_PYTHON=/usr/bin/python3
  EMSCRIPTEN_TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
}

# Each Qt build patches one Qt version's source; on another Qt it stops at once with one
# line saying so, rather than midway in a patch.
#   require_qt_version 6.8.2 "Qt for Windows"
require_qt_version() { # VERSION WHAT
  if [[ "$(qt_host_version)" != "$1"+* ]]; then
    echo "$2 is built from Debian's Qt $1, whose source our patches are for; this system has Qt $(qt_host_version)." >&2
    exit 1
  fi
}

# Where one Qt build is kept: $3 (the caller's override) when set, else a folder named
# after Debian's whole Qt version (6.8.2+dfsg-9+deb13u2: a security update of Debian's
# gives a new folder, so Qt is built anew with it), the kind $1 (mingw-w64, wasm) and the
# recipe $2, in the cache. Sets qt_cache, qt_upstream and qt_prefix. When that Qt is
# complete, prints its folder and ends the calling script.
use_cached_qt() {
  local version
  version="$(qt_host_version)"
  qt_upstream="${version%%+*}"
  qt_cache="${XDG_CACHE_HOME:-$HOME/.cache}/turmlabor"
  qt_prefix="${3:-$qt_cache/qt-$version-$1-$2}"
  if [[ -f "$qt_prefix/.turmlabor-complete" ]]; then
    echo "$qt_prefix"
    exit 0
  fi
}

# The Qt features that neither the program nor its tests use, switched off in Qt for
# Windows and Qt for WebAssembly: a shorter build and a smaller download. Prints them
# as CMake arguments, together with the platform's own list given as arguments; the
# features after --keep (up to --) stay on.
#   qt_feature_arguments [--keep FEATURE... --] EXTRA_FEATURE...
qt_feature_arguments() {
  local f keep=() off=(
    # Qt's copies of third-party libraries, not the host's
    pkg_config system_doubleconversion system_freetype system_harfbuzz system_jpeg
    system_libb2 system_pcre2 system_png system_proxies system_sqlite
    system_textmarkdownreader system_zlib
    # modules
    network sql xml dbus concurrent printsupport
    # Core: no MIME database, command-line parser (and with it no qtpaths tool), process,
    # file watching, proxy models or extra calendars
    mimetype commandlineparser process filesystemwatcher
    sortfilterproxymodel identityproxymodel transposeproxymodel
    concatenatetablesproxymodel stringlistmodel
    jalalicalendar islamiccivilcalendar hijricalendar
    icu zstd glib vulkan
    # Gui: no rich-text writers or Markdown, no PDF, undo framework, tray icon, file
    # system model or animated images
    textodfwriter textmarkdownreader textmarkdownwriter pdf
    undocommand undostack undogroup systemtrayicon sessionmanager filesystemmodel movie
    # Widgets: no style sheets, graphics view or the dialogs and controls the program
    # does not show
    style-stylesheet graphicsview graphicseffect mdiarea textbrowser
    datetimeedit calendarwidget splashscreen lcdnumber dial keysequenceedit wizard
    syntaxhighlighter commandlinkbutton colordialog filedialog fontdialog
    errormessage undoview
  )
  if [[ "${1:-}" == --keep ]]; then
    shift
    while [[ "$1" != -- ]]; do
      keep+=("$1")
      shift
    done
    shift
  fi
  for f in "${off[@]}" "$@"; do
    [[ " ${keep[*]} " == *" $f "* ]] || echo "-DFEATURE_${f//-/_}=OFF"
  done
  # Smaller code, and no slower to compile.
  echo "-DFEATURE_optimize_size=ON"
}

# A build folder $1 made with another Qt (a new recipe, another cache) is made anew: its
# CMake cache still names the old Qt's files. The Qt folder $2 is noted in it.
forget_build_of_other_qt() {
  local build="$1" qt="$2"
  if [[ -d "$build" && "$(cat "$build/.turmlabor-qt" 2>/dev/null)" != "$qt" ]]; then
    rm -rf "$build"
  fi
  mkdir -p "$build"
  echo "$qt" >"$build/.turmlabor-qt"
}
