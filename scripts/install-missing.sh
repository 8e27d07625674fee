#!/usr/bin/env bash
# Installs, from Debian's archive, what is missing of what it is given, and
# fails when a command is still missing afterwards.
#
#     install-missing.sh NEED ...
#
# A NEED is either PACKAGE, for what has no command of its own (a library,
# a font), checked with dpkg; or COMMAND:PACKAGE, checked by looking the
# command up on PATH, or at its path where COMMAND is one. A command is
# what the scripts run, so a command that another package already supplies
# (npm bundled with another Node.js) is taken as it is, and a package that
# is installed but does not supply its command still fails.
set -euo pipefail

has_command() { # command or path
    if [[ "$1" == /* ]]; then
        [[ -x "$1" ]]
    else
        command -v "$1" >/dev/null 2>&1
    fi
}

has_package() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
commands=()
for need in "$@"; do
    if [[ "$need" == *:* ]]; then
        command="${need%%:*}"
        package="${need#*:}"
        commands+=("$need")
        has_command "$command" || missing+=("$package")
    else
        has_package "$need" || missing+=("$need")
    fi
done

if ((${#missing[@]} > 0)); then
    # One package may supply several commands.
    mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

status=0
for need in "${commands[@]}"; do
    command="${need%%:*}"
    if ! has_command "$command"; then
        echo "install-missing.sh: the command $command is still missing; it comes with Debian's package ${need#*:}" >&2
        status=1
    fi
done
exit "$status"
