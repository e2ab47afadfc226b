#!/usr/bin/env bash
# Draws OrvaneViewer's icon from OrvaneViewer.svg: the PNG sizes of a Linux icon theme
# (OrvaneViewer-SIZE.png, installed under share/icons/hicolor/) and OrvaneViewer.ico for the
# Windows program (16 to 48 pixels as bitmaps, 256 as PNG). The same tools give the same bytes.
# Run from anywhere; the files are written beside this script.
set -euo pipefail
cd "$(dirname "$0")"

for tool in rsvg-convert:librsvg2-bin icotool:icoutils; do
    if ! command -v "${tool%%:*}" >/dev/null 2>&1; then
        echo "make-icons.sh needs ${tool%%:*} (Debian package: ${tool##*:})" >&2
        exit 1
    fi
done

for size in 16 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" OrvaneViewer.svg --output "OrvaneViewer-$size.png"
done
icotool --create --output OrvaneViewer.ico \
    OrvaneViewer-16.png OrvaneViewer-24.png OrvaneViewer-32.png OrvaneViewer-48.png \
    --raw=OrvaneViewer-256.png
