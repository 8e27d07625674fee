#!/usr/bin/env bash
# Runs the Linux and the Windows companion (under wine) on the same texts,
# from standard input and as arguments, in every format, and requires the
# same bytes on standard output and standard error and the same status.
#
#     windows-differential.sh LINUX_CLI WINDOWS_CLI GENERATOR
set -euo pipefail
linux="$1"
windows="$2"
generator="$3"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Generated texts, and bytes a Windows program may take for line or file
# ends or change in its code page: "\r", Ctrl-Z, NUL, Japanese and
# full-width characters, a Latin-1 byte.
"$generator" 2000 23 25 >"$work/texts"
printf '1\x1a+2\n\x1a\n1+2\r\n1\r+2\n1\0+x\n１+2\n1+　2\n2*∞\nあ\n\xe9\n12+3^5^(-1/2)*(67-8+912)\n' \
    >>"$work/texts"
arguments=("１+2" "1+　2" "2*∞" "あ+1" "--1" "1+2" "-" "2147483647" "(((1)))" "12 +3" "é")

compared=0
compare() { # name, then the arguments for both programs
    local name="$1"
    shift
    local status_linux=0 status_windows=0
    "$linux" "$@" <"$work/texts" >"$work/linux.out" 2>"$work/linux.err" || status_linux=$?
    wine "$windows" "$@" <"$work/texts" >"$work/windows.out" 2>"$work/windows.err" ||
        status_windows=$?
    for stream in out err; do
        if ! cmp -s "$work/linux.$stream" "$work/windows.$stream"; then
            echo "$name: standard $stream differs"
            diff <(od -c "$work/linux.$stream") <(od -c "$work/windows.$stream") | head -n 20
            exit 1
        fi
    done
    if ((status_linux != status_windows)); then
        echo "$name: status $status_linux on Linux, $status_windows on Windows"
        exit 1
    fi
    compared=$((compared + 1))
}

for format in text json dot steps trace prefix postfix infix; do
    compare "standard input, $format" --format="$format"
    compare "arguments, $format" --format="$format" -- "${arguments[@]}"
done
for argument in "${arguments[@]}"; do
    compare "argument $argument" "$argument"
done
compare "version" --version
compare "help" --help
compare "short help" -h
compare "unknown option" 1 --frobnicate
compare "unknown format" --format=bogus
compare "picture" --format=svg -- "12+3^5^(-1/2)*(67-8+912)"
compare "picture of a partial tree" --format=svg -- "1+"
echo "the Windows companion agrees with the Linux one in all $compared runs"
