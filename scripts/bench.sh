#!/usr/bin/env bash
# Installs what is missing, builds, and runs the five performance
# measurements, each printing its ratios: the core against a copy floor,
# exprtree-cli against cat, one edit in the window with the picture's
# window closed and open, start-up
# against a bare Qt window, and the page against refilling and loading its
# views without the module.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-page-tools.sh
scripts/build.sh build -DEXPRTREE_BENCH=ON >/dev/null
page=$(scripts/build-web.sh)

# Every measurement runs; the script fails at the end, naming those that
# failed or, like the core's, reported a budget not met.
failed=()
measure() { # title, command ...
    echo "== $1"
    shift
    "$@" || failed+=("$1")
}
core() { build/bench/exprtree-bench --benchmark_min_time=0.2 2>/dev/null | sed -n '/^case/,$p'; }

measure "core: conversion and views against writing the same bytes" core
measure "exprtree-cli throughput" bench/cli-throughput.sh build
measure "one edit in the shown window, the picture's closed and open in turn (budgets 16 ms, open 1.3x closed)" \
    bench/window.sh build
measure "start-up and memory" bench/startup.sh build
measure "the page in Chromium" node bench/page-bench.mjs "$page"

if ((${#failed[@]} > 0)); then
    echo "failed or over budget: ${failed[*]}" >&2
    exit 1
fi
