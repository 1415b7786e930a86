#!/usr/bin/env bash
# Builds the libraries, tests and benchmarks with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTORVA_SANITIZE=ON -DTORVA_TESTS=ON -DTORVA_BENCH=ON
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
ctest --test-dir build-asan --output-on-failure -j"$jobs"
