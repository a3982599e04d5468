#!/usr/bin/env bash
# Builds a libFuzzer target with clang and runs it for the given number of seconds
# (default 600) on its seed corpus. Finds are written to build-fuzz/finds/.
# Usage: bash scripts/fuzz.sh [SECONDS] [JOBS] [TARGET]
#   TARGET  evaluate (the evaluator, the default) or lesson (the reading of lesson files)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
jobs=${2:-1}
target=${3:-evaluate}
case "$target" in
  evaluate) seeds=tests/fuzz/corpus; work=corpus; max_len=40000 ;;
  lesson) seeds=tests/fuzz/lesson-corpus; work=corpus-lesson; max_len=100000 ;;  # the longest formula fits
  *) echo "usage: $0 [SECONDS] [JOBS] [evaluate|lesson]" >&2; exit 1 ;;
esac
bash scripts/install-deps.sh test
CXX=clang++-14 CC=clang-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DABB_FUZZ=ON -DABB_BUILD_UI=OFF -DBUILD_TESTING=OFF
cmake --build build-fuzz --target "fuzz_$target" -j"$(nproc)"
mkdir -p "build-fuzz/$work" build-fuzz/finds
# The working corpus grows in build-fuzz; the seeds in the repository stay as they are.
# With several jobs libFuzzer writes one log per job into the current folder: build-fuzz.
parallel=()
[ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
root=$(pwd)
cd build-fuzz
"./tests/fuzz/fuzz_$target" "$work" "$root/$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
  -artifact_prefix=finds/ -print_final_stats=1 "${parallel[@]}"
