#!/usr/bin/env bash
# Starts a session bus and the accessibility bus in the X server given by
# DISPLAY (the test runs under with-xvfb.sh), then the real window with Qt's
# accessibility on, and reads and works it through AT-SPI with
# window-atspi.py.
#
#     window-atspi.sh EXPRTREE EXPRTREE_CLI
set -euo pipefail
program="$1"
cli="$2"
here=$(dirname "$0")

exec dbus-run-session -- bash -c '
    set -euo pipefail
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    bus=$!
    unset QT_QPA_PLATFORM
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$1" &
    window=$!
    trap "kill $window $bus 2>/dev/null || true" EXIT
    /usr/bin/python3 "$3/window-atspi.py" "$2" "$window"
    wait "$window"
' bash "$program" "$cli" "$here"
