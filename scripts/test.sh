#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the whole suite in
# a plain build, a bounded fuzzing run, and the whole suite again with
# AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

scripts/build.sh build
ctest --test-dir build --output-on-failure

scripts/fuzz.sh 60

scripts/build.sh build-asan -DEXPRTREE_SANITIZE=ON -DEXPRTREE_BENCH=OFF
ctest --test-dir build-asan --output-on-failure
