#!/usr/bin/env bash
# Renders the theme icons from kesto.svg (rsvg-convert, Debian librsvg2-bin).
# The 32-pixel size is the ICON0 artwork itself, so it is not rendered here.
# Run after a change of kesto.svg and commit the PNGs with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 22 24 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" "$here/kesto.svg" --output "$here/icons/kesto-$size.png"
done
