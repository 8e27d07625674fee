#!/usr/bin/env bash
# Compares the start-up of exprtree's window, on the offscreen platform,
# with plain Qt Widgets programs built the same way:
#   - the floor: a plain program that builds the same start screen directly
#     (the same six controls, texts, sizes and faces named as installed);
#   - a bare window, and a bare window that shows one label.
# Measures the instructions from start to the first paint and quitting
# (callgrind; they do not drift with the machine's load), and the median of
# eleven runs, taken in turns, of the wall time to the first paint and of
# the peak resident memory.
#
#     bench/startup.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/budget.sh"
build="${1:-build}"
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

instructions() { # program; prints the instructions callgrind counted
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

measure() { # program; prints "milliseconds kilobytes"
    local start shown
    start=$(date +%s%N)
    shown=$(/usr/bin/time -f "%M" -o "$work/rss" "$1" 2>/dev/null)
    awk -v ms=$(((shown - start) / 1000)) -v kb="$(cat "$work/rss")" \
        'BEGIN { printf "%.3f %d\n", ms / 1000, kb }'
}

probes=(exprtree:startup-probe floor:startup-probe-floor bare:startup-probe-bare
    label:startup-probe-label)
for _ in $(seq 11); do
    for probe in "${probes[@]}"; do
        measure "$build/bench/${probe#*:}" >>"$work/${probe%%:*}"
    done
done
median() { sort -n -k"$1" "$2" | sed -n 6p | cut -d' ' -f"$1"; }
for name in exprtree floor bare label; do
    echo "$name $(median 1 "$work/$name") $(median 2 "$work/$name")"
done >"$work/medians"

ours=$(instructions "$build/bench/startup-probe")
floor=$(instructions "$build/bench/startup-probe-floor")
awk -v ours="$ours" -v floor="$floor" '
    { time[$1] = $2; memory[$1] = $3 }
    END {
        printf "instructions to first paint: exprtree %.1f M, floor %.1f M: %.2fx (budget 1.05x)\n",
            ours / 1e6, floor / 1e6, ours / floor
        printf "start to first paint: exprtree %.1f ms, floor %.1f ms: %.2fx\n",
            time["exprtree"], time["floor"], time["exprtree"] / time["floor"]
        printf "peak resident memory: exprtree %d KiB, floor %d KiB: %.2fx\n",
            memory["exprtree"], memory["floor"], memory["exprtree"] / memory["floor"]
        printf "against a bare window (%.1f ms, %d KiB): %.2fx time, %.2fx memory\n",
            time["bare"], memory["bare"], time["exprtree"] / time["bare"], memory["exprtree"] / memory["bare"]
        printf "against a bare window with one label (%.1f ms, %d KiB): %.2fx time, %.2fx memory\n",
            time["label"], memory["label"], time["exprtree"] / time["label"], memory["exprtree"] / memory["label"]
    }' "$work/medians"
judge "start-up instructions against the floor" \
    "$(awk -v ours="$ours" -v floor="$floor" 'BEGIN { printf "%.2f", ours / floor }')" 1.05
end_of_budgets
