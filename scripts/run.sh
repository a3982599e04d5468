#!/usr/bin/env bash
# Installs what is missing for the program alone, builds it and starts it.
# No tests and no benchmark: neither GoogleTest, Qt Test nor Google Benchmark is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DABB_BUILD_BENCH=OFF
cmake --build build -j"$(nproc)" --target rarerovi
exec ./build/ui/rarerovi
