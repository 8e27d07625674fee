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

for run in a b c; do
    "$with_xvfb" bash -c 'echo "$DISPLAY" >"$0"; sleep 2' "$work/side-$run" &
done
wait
check "servers side by side take different displays" \
    '(($(cat "$work"/side-* | sort -u | wc -l) == 3))'

mkdir "$work/bin"
printf '#!/bin/sh\necho "Fatal server error: no screens found" >&2\nexit 1\n' >"$work/bin/Xvfb"
chmod +x "$work/bin/Xvfb"
err=$(PATH="$work/bin:$PATH" "$with_xvfb" true 2>&1)
status=$?
check "a server that cannot start fails the run" '((status != 0))'
check "its log is shown" 'grep -q "no screens found" <<<"$err"'
exit "$failed"
