#!/usr/bin/env bash
# Runs a command as a user without privileges, as a desktop session runs: as root, as the
# user nobody with a home of its own (sway refuses to run as root, and a compositor's
# XWayland admits only its own user); otherwise as oneself. The command writes its
# pictures into $TURMLABOR_PICTURES, a folder of its own, which are then copied into the
# folder named first.
#   as_plain_user.sh PICTURES_DIR COMMAND...
set -euo pipefail
pictures="$1"
shift
work="$(mktemp -d "${TMPDIR:-/tmp}/turmlabor-plain-user.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/pictures" "$pictures"
status=0
if [[ $(id -u) -eq 0 ]]; then
  # The files named (the program, the scripts) may lie where only root may read, as a
  # checkout under /root: nobody gets copies. The program's copy keeps its plugins where
  # it looks for them, in ../lib beside its folder.
  command=()
  for argument in "$@"; do
    if [[ -f "$argument" ]]; then
      copy="$work/files/${#command[@]}"
      mkdir -p "$copy/bin"
      cp -p "$argument" "$copy/bin/"
      from="$(dirname "$argument")/../lib"
      if [[ "$(basename "$argument")" == turmlabor ]]; then
        for plugins in "$from"/turmlabor "$from"/*/turmlabor; do
          [[ -d "$plugins" ]] || continue
          mkdir -p "$copy/lib/${plugins#"$from"/}"
          cp -r "$plugins/." "$copy/lib/${plugins#"$from"/}/"
        done
      fi
      argument="$copy/bin/$(basename "$argument")"
    fi
    command+=("$argument")
  done
  chown -R nobody:nogroup "$work"
  # A user's own surroundings, none of root's: its home and folders, no bus of root's.
  env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u XAUTHORITY \
    HOME="$work/home" XDG_CACHE_HOME="$work/home/.cache" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" TMPDIR="$work" TURMLABOR_PICTURES="$work/pictures" \
    USER=nobody LOGNAME=nobody setpriv --reuid=nobody --regid=nogroup --clear-groups -- "${command[@]}" ||
    status=$?
else
  env HOME="$work/home" TMPDIR="$work" TURMLABOR_PICTURES="$work/pictures" "$@" || status=$?
fi
cp -r "$work/pictures/." "$pictures/" 2>/dev/null || true
exit "$status"
