#!/usr/bin/env bash
# One conversion run in the shown window, for the default text and the
# 100-node chains, with the picture window closed and open, and one step
# moved in the stepper window for the same texts: each within one 60 Hz
# frame.
#
#     bench/window.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/budget.sh"
build="${1:-build}"

# The benchmark's own status counts: its output is read only once it ended.
output=$("$build/bench/window-bench" 2>/dev/null)
rows=$(awk '
    /^RESULT/ { name = $0; sub(/^[^"]*"/, "", name); sub(/".*$/, "", name) }
    /msecs per iteration/ { print name, $1 }' <<<"$output")
[[ -n "$rows" ]] || { echo "window-bench reported no time" >&2; exit 1; }
while read -r name milliseconds; do
    judge "$name" "$milliseconds" 16
done <<<"$rows"
end_of_budgets
