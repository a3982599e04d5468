#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests; then builds the
# numeric libraries and their tests with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs those again, so a memory or UB fault fails the run; then cross-builds the
# numeric libraries, their tests and fktcalc for arm64 and runs them under qemu-aarch64;
# last builds the program for the browser and tests it there (scripts/web.sh --test).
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

# arm64, where long double is IEEE binary128, not the x87 80-bit format: Debian's cross
# compiler, GoogleTest built from Debian's source in the build folder, no window (no Qt).
# The toolchain file names qemu-aarch64 as the emulator, so ctest runs the tests through it.
arm64_start=$SECONDS
# binary128_test: complex/binary128.cpp against its reference values where the C library
# is correct in that format too;
# view_lesson_test: long doubles through lesson files, where they are 128 bits wide;
# view_examples_test: the shipped lesson files read from data/examples in the source tree
# (qemu-aarch64 finds paths outside its -L prefix on the host as they are).
arm64_tests=(complex_test complex_functions_test binary128_test special_test formula_test fktcalc_test view_lesson_test
  view_examples_test)
cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DABB_BUILD_UI=OFF \
  -DABB_GTEST_SOURCE=/usr/src/googletest
cmake --build build-arm64 -j"$jobs" --target "${arm64_tests[@]}" fktcalc
tests_regex="^($(IFS='|'; echo "${arm64_tests[*]}"))\$"
ctest --test-dir build-arm64 --output-on-failure -j"$jobs" -R "$tests_regex"
echo "arm64 stage: $((SECONDS - arm64_start)) s"

# The browser: the core built with Emscripten, the sameness corpus under node and its
# outcomes against the native build's, and the page in headless Chromium (tests/web).
web_start=$SECONDS
bash scripts/web.sh --test
echo "web stage: $((SECONDS - web_start)) s"
