#!/usr/bin/env bash
# Regenerates docs/screenshot.png: the real window under Xvfb, after a Tab
# has converted the default text.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh imagemagick
scripts/build.sh build

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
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
'
echo "wrote docs/screenshot.png"
