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

# Starts a server and waits until it answers; on failure says why. The
# server does not reset when its last client leaves (-noreset): a reset
# after the check below would refuse the command's first connection. A
# server that still does not answer is replaced by another.
start_server() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
        >"$work/log" 2>&1 &
    server=$!
    # The number arrives as one line once the server listens.
    local display=""
    for _ in $(seq 300); do
        read -r display <"$work/display" && break
        if ! kill -0 "$server" 2>/dev/null; then
            why="the X server ended before it named its display"
            return 1
        fi
        sleep 0.1
    done
    if [[ -z "$display" ]]; then
        why="the X server named no display within 30 seconds"
        return 1
    fi
    export DISPLAY=":$display"
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    why="the X server on $DISPLAY does not answer"
    return 1
}

why=""
for attempt in 1 2 3; do
    start_server && break
    ((attempt < 3)) || fail "$why"
    echo "with-xvfb.sh: $why; starting another" >&2
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    : >"$work/display"
done

status=0
"$@" || status=$?
exit "$status"
