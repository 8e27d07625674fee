#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite in
# a plain build and again with AddressSanitizer and UBSan, then a bounded
# fuzzing run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

scripts/build.sh build
ctest --test-dir build --output-on-failure

scripts/build.sh build-asan -DEXPRTREE_SANITIZE=ON -DEXPRTREE_BENCH=OFF
ctest --test-dir build-asan --output-on-failure

scripts/fuzz.sh 60
