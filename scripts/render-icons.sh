#!/usr/bin/env bash
# Renders the program's icon from its SVG source into the PNG sizes of the hicolor theme. The PNGs
# are committed, so the build needs no SVG renderer; run this after changing the SVG
# (needs rsvg-convert from Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons/hicolor"
svg=scalable/apps/org.vintaro.Zozaze.svg
for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" "$svg" -o "${size}x${size}/apps/org.vintaro.Zozaze.png"
done
