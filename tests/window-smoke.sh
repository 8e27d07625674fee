#!/usr/bin/env bash
# Starts the real program in the X server given by DISPLAY (the test runs it
# under xvfb-run), waits for its window, checks what the X server knows of
# it (names, icon, position), converts by Tab and quits by a click on 終了,
# which must end the process with status 0.
set -euo pipefail
program="$1"

unset QT_QPA_PLATFORM
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window=$(timeout 30 xdotool search --sync --name '^FormMain$' | head -n 1)
echo "window $window is up"

properties=$(xprop -id "$window" WM_NAME _NET_WM_ICON_NAME WM_ICON_NAME _NET_WM_ICON WM_CLASS)
expect_property() { # pattern, what it shows
    if ! grep -qE "$1" <<<"$properties"; then
        printf '%s is not set: %s\n' "$2" "$properties"
        exit 1
    fi
}
expect_property '^WM_NAME\(.*\) = "FormMain"$' "the caption FormMain"
expect_property '^_NET_WM_ICON_NAME\(UTF8_STRING\) = "exprtree"$' "the taskbar text"
expect_property '^WM_ICON_NAME\(.*\) = "exprtree"$' "the taskbar text"
expect_property '^_NET_WM_ICON\(CARDINAL\) = ' "the icon"
# Without a window manager the window stands where the program put it.
position=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p')
if [[ "$position" != "198,154" ]]; then
    echo "the window stands at $position, not at 198,154"
    exit 1
fi
xdotool windowfocus --sync "$window"
xdotool key --window "$window" Tab
sleep 1
kill -0 "$pid" || { echo "the program died after Tab"; exit 1; }

# 終了 stands at 714..789 x 14..39 in the window.
xdotool mousemove --window "$window" 740 26 click 1
status=0
timeout 20 tail --pid="$pid" -f /dev/null || { echo "the program did not end after 終了"; exit 1; }
wait "$pid" || status=$?
trap - EXIT
echo "exit status $status"
exit "$status"
