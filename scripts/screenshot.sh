#!/usr/bin/env bash
# Regenerates docs/screenshot.png, the real window under Xvfb after a Tab
# has converted the default text, and docs/screenshot-linked.png, the same
# after a click on the line of the "*" node in the diagram.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh import:imagemagick
scripts/build.sh build

tests/with-xvfb.sh bash -c '
    set -euo pipefail
    unset QT_QPA_PLATFORM
    build/window/exprtree &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window=$(timeout 30 xdotool search --sync --name "^FormMain$" | head -n 1)
    xdotool windowfocus --sync "$window"
    xdotool key --window "$window" Tab
    sleep 1
    import -window "$window" docs/screenshot.png
    # The twelfth line of the diagram, node 11, stands 11 rows of 16 pixels
    # below the first, which starts at y 63.
    xdotool mousemove --window "$window" 440 $((63 + 11 * 16 + 8)) click 1
    sleep 1
    import -window "$window" docs/screenshot-linked.png
'
echo "wrote docs/screenshot.png and docs/screenshot-linked.png"
