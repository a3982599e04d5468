#!/usr/bin/env bash
# Copies the window's picture that the end-to-end test took into docs/screenshot.png,
# the picture the README shows. Runs that test first when the build has no picture yet.
# Usage: bash scripts/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -s "$build/screenshot.png" ]; then
  cmake --build "$build" -j"$(nproc)" --target rarerovi ui_e2e_check
  ctest --test-dir "$build" -R '^ui_window_e2e$' --output-on-failure
fi
[ -s "$build/screenshot.png" ] || { echo "no screenshot: is Xvfb installed?" >&2; exit 1; }
mkdir -p docs
cp "$build/screenshot.png" docs/screenshot.png
echo "docs/screenshot.png updated from $build/screenshot.png"
