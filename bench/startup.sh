#!/usr/bin/env bash
# Compares the start-up of exprtree's window with a bare Qt Widgets window
# built the same way, on the offscreen platform: the time from starting the
# process to the window's first paint, and the peak resident memory. Prints
# the median of eleven runs of each, taken in turns. A bare window that
# shows one label is measured too: it pays for the font system, as every
# window that shows text does.
#
#     bench/startup.sh BUILD_DIR
set -euo pipefail
build="${1:-build}"
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() { # program; prints "milliseconds kilobytes"
    local start shown
    start=$(date +%s%N)
    shown=$(/usr/bin/time -f "%M" -o "$work/rss" "$1" 2>/dev/null)
    awk -v ms=$(((shown - start) / 1000)) -v kb="$(cat "$work/rss")" \
        'BEGIN { printf "%.3f %d\n", ms / 1000, kb }'
}

for _ in $(seq 11); do
    measure "$build/bench/startup-probe" >>"$work/exprtree"
    measure "$build/bench/startup-probe-bare" >>"$work/bare"
    measure "$build/bench/startup-probe-label" >>"$work/label"
done
median() { sort -n -k"$1" "$2" | sed -n 6p | cut -d' ' -f"$1"; }
read -r time_ours mem_ours <<<"$(median 1 "$work/exprtree") $(median 2 "$work/exprtree")"
read -r time_bare mem_bare <<<"$(median 1 "$work/bare") $(median 2 "$work/bare")"
read -r time_label mem_label <<<"$(median 1 "$work/label") $(median 2 "$work/label")"
awk -v t="$time_ours" -v tb="$time_bare" -v tl="$time_label" \
    -v m="$mem_ours" -v mb="$mem_bare" -v ml="$mem_label" 'BEGIN {
    printf "start to first paint: exprtree %.1f ms, bare window %.1f ms: %.2fx (budget 1.15x)\n", t, tb, t / tb
    printf "peak resident memory: exprtree %d KiB, bare window %d KiB: %.2fx (budget 1.10x)\n", m, mb, m / mb
    printf "against a bare window with one label (%.1f ms, %d KiB): %.2fx time, %.2fx memory\n", tl, ml, t / tl, m / ml
}'
