#!/bin/sh
# Makes the icon's PNGs from talvo.svg (needs rsvg-convert, Debian package librsvg2-bin).
# The PNGs are kept in the repository so the build needs no converter; run this after
# changing the SVG.
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" talvo.svg -o "talvo-$size.png"
done
