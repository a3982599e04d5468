#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests; then builds the
# numeric libraries and their tests with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs those again, so a memory or UB fault fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test
jobs=$(nproc)

# Tests and benchmark on explicitly: the same folder may have been set up by run.sh.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DABB_BUILD_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DABB_SANITIZE=ON -DABB_BUILD_UI=OFF
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
