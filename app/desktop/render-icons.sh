#!/usr/bin/env bash
# Renders the theme icons from kesto.svg (rsvg-convert, Debian librsvg2-bin).
# The 32-pixel size is the ICON0 artwork itself, so it is not rendered here;
# its double size for the program's own window icon is.
# Run after a change of kesto.svg and commit the PNGs with it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 22 24 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" "$here/kesto.svg" --output "$here/icons/kesto-$size.png"
done
# The window icon's double-density copy, beside ICON0 among the program's resources:
# Qt picks it for a window icon at scale 2.
rsvg-convert --width 64 --height 64 "$here/kesto.svg" --output "$here/../resources/ICON0@2x.png"
