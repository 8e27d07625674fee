#!/usr/bin/env bash
# Starts the program where its window cannot open, and checks what it says
# and that it ends with status 1: where no display can be reached, Qt's
# line that names the display and the program's own line, nothing else;
# for any other reason, Qt's own reason and not the display's.
set -uo pipefail
program="$1"
failed=0

check() { # name, expected standard error (a pattern with "~"), forbidden pattern, env...
    local name="$1" expected="$2" forbidden="$3"
    shift 3
    local err status
    err=$(env "$@" "$program" 2>&1 >/dev/null)
    status=$?
    if [[ "$expected" == "~"* ]]; then
        grep -qF -- "${expected#\~}" <<<"$err" || { printf '%s: standard error was:\n%s\n' "$name" "$err"; failed=1; }
    elif [[ "$err" != "$expected" ]]; then
        printf '%s: standard error was:\n%s\n' "$name" "$err"
        failed=1
    fi
    if [[ -n "$forbidden" ]] && grep -qF -- "$forbidden" <<<"$err"; then
        printf '%s: standard error says %s:\n%s\n' "$name" "$forbidden" "$err"
        failed=1
    fi
    if ((status != 1)); then
        echo "$name: exit status $status, expected 1"
        failed=1
    fi
}

check "no display" "qt.qpa.xcb: could not connect to display 
exprtree: cannot open its window: no usable display (is DISPLAY set to a running X server?)" "" \
    -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
check "unknown platform" '~Could not find the Qt platform plugin "nosuchplugin"' "no usable display" \
    DISPLAY=:0 QT_QPA_PLATFORM=nosuchplugin
if ((failed == 0)); then
    echo "each reason reported as it is, status 1"
fi
exit "$failed"
