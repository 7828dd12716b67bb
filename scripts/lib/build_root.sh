# The cross builds build in a Debian root of the release whose Qt source they patch, so
# that the host's release does not matter: Qt for Windows, Qt for WebAssembly, the
# Windows version and the browser version on Debian 13's Qt 6.8 LTS, the Debian package
# of a release on Debian 12 (it then installs on 12 and 13).
# On a host of that release they build right here. Source it after common.sh.

# The host's Debian release: bookworm, trixie, …
host_codename() { (. /etc/os-release && echo "${VERSION_CODENAME:-}"); }

# The settings a build takes from the environment, handed into a root as they are (the
# signing password among them, so never on a command line).
build_root_settings=(CI XDG_CACHE_HOME TURMLABOR_BUILD_DIR TURMLABOR_PACKAGE_DIR
  TURMLABOR_WINDOWS_QT TURMLABOR_WASM_QT TURMLABOR_LOG TURMLABOR_MAKER TURMLABOR_MAKER_LINE
  TURMLABOR_WEB_ADDRESS TURMLABOR_MAINTAINER TURMLABOR_SIGN_PFX TURMLABOR_SIGN_PASSWORD
  TURMLABOR_SIGN_TIMESTAMP)

# Runs COMMAND on Debian release SUITE: here when the host is of that release, else in a
# root of it (scripts/lib/in-build-root.sh), where `install-deps.sh PURPOSE` runs first.
# COMMAND names its program by its full path. Returns COMMAND's exit code.
#   run_in_debian_release SUITE PURPOSE COMMAND...
run_in_debian_release() {
  local suite="$1" purpose="$2"
  shift 2
  if [[ "$(host_codename)" == "$suite" ]]; then
    "$@"
    return
  fi
  local inner=(bash "$root/scripts/lib/in-build-root.sh" "$suite" "$purpose" "$@")
  if [[ $(id -u) -eq 0 ]]; then
    "${inner[@]}"
  else
    echo "Turmlabor: this part is built on Debian's $suite, in a root of its own; making and entering it needs root, so sudo may ask for your password." >&2
    sudo --preserve-env="$(
      IFS=,
      echo "${build_root_settings[*]}"
    )" "${inner[@]}"
  fi
}

# For a script that must run on Debian release SUITE: on another host it runs the script
# again, with its arguments, in a root of that release and ends with its exit code; on a
# host of that release it returns at once.
#   build_on_debian_release SUITE PURPOSE "$root/scripts/THIS.sh" "$@"
build_on_debian_release() {
  [[ "$(host_codename)" == "$1" ]] && return 0
  local status=0
  run_in_debian_release "$@" || status=$?
  exit "$status"
}
