#!/usr/bin/env bash
# Builds the program optimised in build/ and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install_packages.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTORVA_TESTS=OFF -DTORVA_BENCH=OFF
cmake --build build -j"$jobs" --target torva
./build/app/torva
