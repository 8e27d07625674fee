#!/usr/bin/env bash
# Runs exprtree-cli over generated texts under Valgrind memcheck: any
# memory error or leak fails.
set -euo pipefail
generator="$1"
cli="$2"
count="${3:-3000}"

log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$generator" "$count" 7 |
    valgrind --quiet --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite,indirect,possible \
        --errors-for-leak-kinds=definite,indirect,possible \
        --log-file="$log" "$cli" >/dev/null 2>&1 || status=$?
cat "$log"
if ((status == 99)) || [[ -s "$log" ]]; then
    echo "memcheck found errors or leaks"
    exit 1
fi
# The generated texts hold run-time errors, so the companion's own status is 2.
if ((status != 2)); then
    echo "exprtree-cli ended with status $status, expected 2"
    exit 1
fi
echo "memcheck clean over $count texts"
