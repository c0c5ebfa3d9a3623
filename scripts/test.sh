#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test:
# first the core alone (no Qt linked), then the whole program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
jobs=$(nproc)
cmake -S . -B build-core -G Ninja -DDAYVEX_GUI=OFF -DDAYVEX_WERROR=ON -DDAYVEX_BENCH=OFF
cmake --build build-core -j "$jobs"
ctest --test-dir build-core --output-on-failure -j "$jobs"
cmake -S . -B build-test -G Ninja -DDAYVEX_WERROR=ON
cmake --build build-test -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"
# The fuzz targets, a few seconds each on their seed corpus.
DAYVEX_JOBS="$jobs" bash scripts/fuzz.sh 8
