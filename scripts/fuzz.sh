#!/usr/bin/env bash
# Builds the evaluator's fuzz target with clang and runs it for the given number of
# seconds (default 600) on the seed corpus. Finds are written to build-fuzz/finds/.
# Usage: bash scripts/fuzz.sh [SECONDS] [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-1}
bash scripts/install-deps.sh test
CXX=clang++-14 CC=clang-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DABB_FUZZ=ON -DABB_BUILD_UI=OFF -DBUILD_TESTING=OFF
cmake --build build-fuzz --target fuzz_evaluate -j"$(nproc)"
mkdir -p build-fuzz/corpus build-fuzz/finds
# The working corpus grows in build-fuzz; the seeds in the repository stay as they are.
# With several jobs libFuzzer writes one log per job into the current folder: build-fuzz.
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
root=$(pwd)
cd build-fuzz
./tests/fuzz/fuzz_evaluate corpus "$root/tests/fuzz/corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=40000 \
  -artifact_prefix=finds/ -print_final_stats=1 "${parallel[@]}"
