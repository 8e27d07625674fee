#!/usr/bin/env bash
# Runs scripts/install-missing.sh against a PATH whose apt-get and
# dpkg-query are stand-ins, row by row: which commands and packages are
# there beforehand, which ones the stand-in apt-get brings, and what the
# script must do.
#
#     install-missing.sh SCRIPT
set -uo pipefail
script="$1"
failed=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stand-ins: dpkg-query knows the packages listed in installed/, apt-get
# logs its arguments and installs a package by copying what provides/
# holds for it into bin/.
mkdir -p "$work/stubs"
cat >"$work/stubs/dpkg-query" <<'STUB'
#!/bin/bash
[[ -e "$WORK/installed/${!#}" ]] && echo "install ok installed"
STUB
cat >"$work/stubs/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$WORK/apt.log"
[[ "$1" == install ]] || exit 0
for package in "$@"; do
    [[ "$package" == -* || "$package" == install ]] && continue
    touch "$WORK/installed/$package"
    [[ -d "$WORK/provides/$package" ]] && cp "$WORK/provides/$package"/* "$WORK/bin/"
done
exit 0
STUB
cat >"$work/stubs/sudo" <<'STUB'
#!/bin/bash
exec "$@"
STUB
chmod +x "$work/stubs"/*

command_file() { # folder, command name
    mkdir -p "$1"
    printf '#!/bin/sh\n' >"$1/$2"
    chmod +x "$1/$2"
}

# name; commands already there; packages already installed;
# package=command pairs that apt-get brings; the needs; the expected status;
# the expected apt-get install line ("" for none); a pattern the error
# output must hold ("" for none).
row() {
    local name="$1" present="$2" installed="$3" brings="$4" needs="$5" status="$6" apt="$7" error="$8"
    rm -rf "$work/bin" "$work/installed" "$work/provides" "$work/apt.log"
    mkdir -p "$work/bin" "$work/installed"
    local item
    for item in $present; do command_file "$work/bin" "$item"; done
    for item in $installed; do touch "$work/installed/$item"; done
    for item in $brings; do command_file "$work/provides/${item%%=*}" "${item#*=}"; done
    touch "$work/apt.log"

    local err got
    # shellcheck disable=SC2086
    err=$(WORK="$work" PATH="$work/stubs:$work/bin:/usr/bin:/bin" "$script" $needs 2>&1 >/dev/null)
    got=$?
    local installs
    installs=$(grep '^apt-get install' "$work/apt.log" | sed 's/^apt-get install -y -q --no-install-recommends //')
    if ((got != status)); then
        printf '%s: status %d, expected %d; it said:\n%s\n' "$name" "$got" "$status" "$err"
        failed=1
    elif [[ "$installs" != "$apt" ]]; then
        printf '%s: apt-get installed "%s", expected "%s"\n' "$name" "$installs" "$apt"
        failed=1
    elif [[ -n "$error" ]] && ! grep -qF -- "$error" <<<"$err"; then
        printf '%s: the error output lacks "%s":\n%s\n' "$name" "$error" "$err"
        failed=1
    else
        echo "ok: $name"
    fi
}

row "everything there, nothing installed" \
    "xprobe-a xprobe-b" "libprobe-dev" "" \
    "xprobe-a:probe-a xprobe-b:probe-b libprobe-dev" 0 "" ""
row "a missing command brings its package" \
    "xprobe-a" "" "probe-b=xprobe-b" \
    "xprobe-a:probe-a xprobe-b:probe-b" 0 "probe-b" ""
row "a command there from elsewhere is taken as it is" \
    "xprobe-npm" "" "" \
    "xprobe-npm:probe-npm" 0 "" ""
row "the package installed yet its command missing" \
    "" "probe-b" "" \
    "xprobe-b:probe-b" 1 "probe-b" "the command xprobe-b is still missing; it comes with Debian's package probe-b"
row "a package that does not supply its command" \
    "" "" "probe-b=xprobe-other" \
    "xprobe-a:probe-a xprobe-b:probe-b" 1 "probe-a probe-b" "the command xprobe-a is still missing; it comes with Debian's package probe-a"
row "two commands of one package, installed once" \
    "" "" "probe-em=xprobe-cc probe-em=xprobe-make" \
    "xprobe-cc:probe-em xprobe-make:probe-em" 0 "probe-em" ""
row "a command named by its path" \
    "" "" "" \
    "$work/bin/xprobe-time:probe-time" 1 "probe-time" "$work/bin/xprobe-time is still missing"
row "a missing library package" \
    "" "libprobe-base" "" \
    "libprobe-base libprobe-dev" 0 "libprobe-dev" ""
exit "$failed"
