#!/usr/bin/env bash
# Builds the libraries, tests and benchmarks with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs every test: each test
# program whole, its tests shuffled with the seed printed first
# (GTEST_RANDOM_SEED=<seed> repeats an order).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTORVA_SANITIZE=ON -DTORVA_TESTS=ON -DTORVA_BENCH=ON \
  -DTORVA_TEST_WHOLE_PROGRAMS=ON
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1
export GTEST_RANDOM_SEED=${GTEST_RANDOM_SEED:-$((RANDOM % 99999 + 1))}
echo "test order: shuffled with seed $GTEST_RANDOM_SEED"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
