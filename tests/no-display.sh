#!/usr/bin/env bash
# Starts the program where no display can be reached: it must say so in
# Qt's line that names the display and its own line, nothing else, and
# end with status 1.
set -uo pipefail
program="$1"

err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$program" 2>&1 >/dev/null)
status=$?
expected="qt.qpa.xcb: could not connect to display 
exprtree: cannot open its window: no usable display (is DISPLAY set to a running X server?)"
if [[ "$err" != "$expected" ]]; then
    printf 'standard error was:\n%s\n' "$err"
    exit 1
fi
if ((status != 1)); then
    echo "exit status $status, expected 1"
    exit 1
fi
echo "reported the missing display and ended with status 1"
