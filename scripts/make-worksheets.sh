#!/usr/bin/env bash
# Prints the lesson's pages (docs/unterricht/: the worksheet, its solutions and the
# students' quick guide) as A4 PDFs: pandoc makes each Markdown file a web page with the
# print style docs/unterricht/druck.css, and Chromium prints it without header or
# footer (the solutions in two columns). Each must fit on one page; the script stops
# when one does not.
#   scripts/make-worksheets.sh [OUTPUT_DIR]      default: build-unterricht/
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" worksheets
out="$(realpath -m "${1:-$root/build-unterricht}")"
pages="$root/docs/unterricht"
mkdir -p "$out"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
for name in arbeitsblatt loesungen kurzanleitung; do
  styles=(--css "$pages/druck.css")
  if [[ "$name" == loesungen ]]; then
    styles+=(--css "$pages/druck-zweispaltig.css")
  fi
  pandoc --standalone --metadata pagetitle="$name" --metadata lang=de "${styles[@]}" \
    -o "$out/$name.html" "$pages/$name.md"
  chromium --headless --no-sandbox --disable-gpu --no-first-run --user-data-dir="$profile" \
    --no-pdf-header-footer --print-to-pdf="$out/$name.pdf" "file://$out/$name.html" \
    >/dev/null 2>&1
  count="$(pdfinfo "$out/$name.pdf" | sed -n 's/^Pages: *//p')"
  if [[ "$count" != 1 ]]; then
    echo "$name.pdf has $count pages, not one" >&2
    exit 1
  fi
  echo "$out/$name.pdf"
done
