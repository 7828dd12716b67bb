#!/usr/bin/env bash
# Tests the Windows build under Wine: the CTest tests labelled wine in that build
# (tests/wine/CMakeLists.txt), in a Wine prefix and an X server of their own:
#   1. the unit and window tests built for Windows, each run through Wine;
#   2. the version record read back from the real Turmlabor.exe; the sums and signatures;
#   3. the setup, run silently: the program under Program Files, the Start-menu
#      shortcuts, the entry in the list of installed programs;
#   4. the installed Turmlabor.exe: by keyboard alone, the projector launcher, every text
#      fitting Windows' fonts at 96-144 dpi, the high-contrast theme, a missing platform
#      plugin, a newer setup over an older installation elsewhere, the setup refused
#      while the program runs;
#   5. the registered silent uninstall, run as a deployment tool runs it: when it
#      returns, nothing of the program is left;
#   6. the MSI: its summary, an upgrade over an older MSI, a refused downgrade, the
#      uninstall that leaves nothing on drive C:.
#   tests/wine/run.sh WINDOWS_BUILD_DIR
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="$(cd "$1" && pwd)"
cd "$root"
# Wine names the files it makes (the Start-menu shortcuts "Turmlabor für den Beamer …")
# in the Unix locale's character set: in a minimal system's C locale, the ones with
# umlauts are not made at all. A desktop session has a UTF-8 locale; so does this.
if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then
  export LC_ALL=C.UTF-8
fi
ctest --preset wine --test-dir "$out/cmake"
