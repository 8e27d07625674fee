#!/usr/bin/env bash
# Renders the window's icons, window/icons/exprtree-SIZE.png, from the
# scalable icon data/exprtree.svg. Run it after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh rsvg-convert:librsvg2-bin
mkdir -p window/icons
for size in 16 24 32 48 64; do
    rsvg-convert -w "$size" -h "$size" data/exprtree.svg -o "window/icons/exprtree-$size.png"
done
echo "rendered window/icons/exprtree-{16,24,32,48,64}.png"
