#!/usr/bin/env bash
# Checks with-xvfb.sh: the command reaches its own server and its status
# comes back; servers started side by side take different displays; a
# server that cannot start fails the run with its log.
#
#     with-xvfb-test.sh WITH_XVFB
set -uo pipefail
with_xvfb="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() { # what, condition
    if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; failed=1; fi
}

"$with_xvfb" bash -c 'xdpyinfo >/dev/null && echo "$DISPLAY" >"$0" && exit 7' "$work/one"
status=$?
check "the command's status comes back" '((status == 7))'
check "the command reaches its server" '[[ -s "$work/one" ]]'

mkdir "$work/side"
# Each command keeps its server until all three have one, for at most 30 s.
for run in a b c; do
    "$with_xvfb" bash -c 'echo "$DISPLAY" >"$0"
        for _ in $(seq 300); do (($(ls "$1" | wc -l) == 3)) && exit 0; sleep 0.1; done
        exit 1' "$work/side/$run" "$work/side" &
done
sides=0
for pid in $(jobs -p); do
    wait "$pid" && ((++sides))
done
check "servers side by side all start" '((sides == 3))'
check "servers side by side take different displays" \
    '(($(cat "$work"/side/* | sort -u | wc -l) == 3))'

mkdir "$work/bin"
printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
err=$(PATH="$work/bin:$PATH" "$with_xvfb" true 2>&1)
status=$?
check "a server that cannot start fails the run" '((status != 0))'
check "its log is shown" 'grep -q "no screens found" <<<"$err"'
exit "$failed"
