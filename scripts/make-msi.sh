#!/usr/bin/env bash
# Makes the MSI from the Windows program folder with wixl (msitools):
#   scripts/make-msi.sh FOLDER VERSION MAKER WEB_ADDRESS OUT.msi
# VERSION has three numbers (all that MSI compares); the folder's files are exactly what
# it installs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="$(realpath "$1")" version="$2" maker="$3" web_address="$4" out="$(realpath -m "$5")"
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || {
  echo "make-msi.sh: version '$version' is not three numbers" >&2
  exit 1
}
xml_text() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g' <<<"$1"; }
# wixl takes file names relative to where it runs, and reads no text beyond ASCII from
# its command line: it runs in a folder of its own, the settings in an include file.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$folder" "$work/Turmlabor"
cp "$root/data/icons/turmlabor.ico" "$root/data/windows/turmlabor.wxs" "$work/"
cat >"$work/settings.wxi" <<WXI
<?xml version="1.0" encoding="utf-8"?>
<Include>
  <?define Version="$version"?>
  <?define Maker="$(xml_text "$maker")"?>
  <?define WebAddress="$(xml_text "$web_address")"?>
</Include>
WXI
cd "$work"
find -L Turmlabor -type f | LC_ALL=C sort |
  wixl-heat -p Turmlabor/ --component-group Programmdateien --var var.Folder \
    --directory-ref INSTALLDIR --win64 >files.wxs
wixl -a x64 -D Folder=Turmlabor -D Win64=yes -o "$out" turmlabor.wxs files.wxs
# wixl writes the summary's language as 1033 whatever the package says.
msibuild "$out" -s "Turmlabor $version" "$maker" "x64;1031"
