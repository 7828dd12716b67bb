#!/usr/bin/env bash
# The README names the version that CMake keeps, and no file name with another one.
#   check_readme_version.sh README RELEASE
set -euo pipefail
readme="$1" release="$2"
if ! grep -qF "This is version $release." "$readme"; then
  echo "FAIL: the README does not say 'This is version $release.'" >&2
  exit 1
fi
if grep -nE 'Turmlabor[-_][0-9]+\.[0-9]' "$readme" | grep -vF "Turmlabor-$release" | grep -vF "turmlabor_$release"; then
  echo "FAIL: the README names a file of another version (above)" >&2
  exit 1
fi
echo "PASS: the README names version $release"
