#!/usr/bin/env bash
# Renders the program icon's PNGs and the Windows .ico from data/icons/turmlabor.svg
# (180, 192 and 512 pixels: the browser version's home-screen icons).
# The results are committed, so building needs no image converter; run this after
# changing the drawing. Needs rsvg-convert (librsvg2-bin) and icotool (icoutils).
set -euo pipefail
icons="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/icons" && pwd)"
for size in 16 32 48 64 128 180 192 256 512; do
  rsvg-convert -w "$size" -h "$size" "$icons/turmlabor.svg" -o "$icons/turmlabor-$size.png"
done
icotool -c -o "$icons/turmlabor.ico" "$icons"/turmlabor-{16,32,48}.png -r "$icons/turmlabor-256.png"
rm -f "$icons"/turmlabor-{16,32}.png
