#!/usr/bin/env bash
# Installs what is missing, builds, and runs the five performance
# measurements, each printing its ratios: the core against a copy floor,
# exprtree-cli against cat, one conversion run in the window, start-up
# against a bare Qt window, and the page against refilling and loading its
# views without the module.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-page-tools.sh
scripts/build.sh build -DEXPRTREE_BENCH=ON >/dev/null
page=$(scripts/build-web.sh | tail -n 1)

echo "== core: conversion and views against writing the same bytes"
build/bench/exprtree-bench --benchmark_min_time=0.2 2>/dev/null | sed -n '/^case/,$p' || true

echo "== exprtree-cli throughput"
bench/cli-throughput.sh build

echo "== one conversion run in the shown window (budget 16 ms)"
build/bench/window-bench 2>/dev/null | grep -A1 '^RESULT' | grep -v '^--'

echo "== start-up and memory"
bench/startup.sh build

echo "== the page in Chromium"
node bench/page-bench.mjs "$page"
