#!/usr/bin/env bash
# One edit in the shown window, for the default text and the 100-node
# chains, with the picture window closed and open, the two sides taking
# their edits in turn, and one step moved in the stepper window for the same
# texts: each within one 60 Hz frame, and with the picture open within 1.3
# times the same with it closed.
#
#     bench/window.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/budget.sh"
build="${1:-build}"

# A benchmark that could not measure, a text that did not convert or a
# window that never showed, fails here rather than report a time.
if ! output=$("$build/bench/window-bench" 2>/dev/null); then
    echo "window-bench could not measure:" >&2
    grep -E '^(FAIL|   Loc)' <<<"$output" >&2 || true
    exit 1
fi
rows=$(grep '^edit ' <<<"$output" || true)
[[ -n "$rows" ]] || { echo "window-bench reported no time" >&2; exit 1; }
echo "  medians of the edits in ms, quartiles in brackets"
while read -r _ name closed open ratio closed_low closed_high open_low open_high; do
    echo "  $name: closed $closed [$closed_low, $closed_high], open $open [$open_low, $open_high]"
    judge "$name, picture closed (ms)" "$closed" 16
    judge "$name, picture open (ms)" "$open" 16
    judge "$name, open against closed" "$ratio" 1.3
done <<<"$rows"
steps=$(awk '
    /^RESULT/ { name = $0; sub(/^[^"]*"/, "", name); sub(/".*$/, "", name) }
    /msecs per iteration/ { print name, $1 }' <<<"$output")
[[ -n "$steps" ]] || { echo "window-bench reported no step's time" >&2; exit 1; }
while read -r name milliseconds; do
    judge "$name, one step in the stepper (ms)" "$milliseconds" 16
done <<<"$steps"
end_of_budgets
