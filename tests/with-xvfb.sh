#!/usr/bin/env bash
# Runs a command in an X server of its own, with DISPLAY set to it. Xvfb
# takes a display number that no other server holds and names it itself
# (-displayfd), so that tests started side by side never race for one;
# the command starts once the server answers, and where it does not, the
# server's log is printed.
#
#     with-xvfb.sh COMMAND [ARGUMENT ...]
set -euo pipefail

work=$(mktemp -d)
server=""
stop() {
    if [[ -n "$server" ]]; then
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT

fail() {
    echo "with-xvfb.sh: $1; the X server's log:" >&2
    cat "$work/log" >&2
    exit 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/log" 2>&1 &
server=$!
# The number arrives as one line once the server listens.
display=""
for _ in $(seq 300); do
    read -r display <"$work/display" && break
    kill -0 "$server" 2>/dev/null || fail "the X server ended before it named its display"
    sleep 0.1
done
[[ -n "$display" ]] || fail "the X server named no display within 30 seconds"
export DISPLAY=":$display"
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
xdpyinfo >/dev/null 2>&1 || fail "the X server on $DISPLAY does not answer"

status=0
"$@" || status=$?
exit "$status"
