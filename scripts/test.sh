#!/usr/bin/env bash
# Installs what is missing, then checks everything with warnings as errors, as CI does:
#  1. the sources are formatted as .clang-format says;
#  2. the core alone (no Qt linked) builds and passes its tests;
#  3. the whole program builds and passes every test, and clang-tidy (.clang-tidy) finds
#     nothing in its sources, read through this build's compile commands;
#  4. the program builds as released (Release: -O3, which warns differently);
#  5. the whole program under the address and undefined-behaviour sanitizers passes every test.
# DAYVEX_JOBS sets the number of parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
jobs=${DAYVEX_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake -S . -B build-core -G Ninja -DDAYVEX_GUI=OFF -DDAYVEX_WERROR=ON -DDAYVEX_BENCH=OFF
cmake --build build-core -j "$jobs"
ctest --test-dir build-core --output-on-failure -j "$jobs"

cmake -S . -B build-test -G Ninja -DDAYVEX_WERROR=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"
run-clang-tidy -p build-test -j "$jobs" -quiet "$PWD/src/" >build-test/clang-tidy.log 2>&1 ||
    { cat build-test/clang-tidy.log; exit 1; }

cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAYVEX_WERROR=ON \
    -DDAYVEX_TESTS=OFF -DDAYVEX_BENCH=OFF
cmake --build build-release -j "$jobs"

# -O1 with line tables only: half the compile time of -O2 -g, and the reports still name the
# source lines. The -O2 build above already checks the warnings of that level.
cmake -S . -B build-sanitize -G Ninja -DDAYVEX_SANITIZE=ON -DDAYVEX_WERROR=ON -DDAYVEX_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The fuzz targets, a few seconds each on their seed corpus.
DAYVEX_JOBS="$jobs" bash scripts/fuzz.sh 8
