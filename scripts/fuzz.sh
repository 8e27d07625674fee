#!/usr/bin/env bash
# Fuzzes one conversion run and both views for the given number of seconds
# (default 60), starting from fuzz/corpus. New inputs go to build-fuzz/corpus;
# a crashing input is left in build-fuzz/ as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
scripts/install-deps.sh
CXX=clang++ scripts/build.sh build-fuzz -DEXPRTREE_FUZZ=ON -DEXPRTREE_WINDOW=OFF -DEXPRTREE_BENCH=OFF >/dev/null
mkdir -p build-fuzz/corpus
cd build-fuzz
fuzz/fuzz-conversion -max_total_time="$seconds" -max_len=400 -timeout=10 \
    -dict=../fuzz/conversion.dict -print_final_stats=1 corpus ../fuzz/corpus
