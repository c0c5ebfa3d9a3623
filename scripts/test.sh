#!/usr/bin/env bash
# Installs what is missing, then checks everything with warnings as errors, as CI does:
#  1. the sources are formatted as .clang-format says;
#  2. the core alone (no Qt linked) and its tests compile; the build of step 3 runs those tests,
#     so they are not run twice;
#  3. the whole program, its tests and its benchmarks build as released (Release: -O3, which
#     warns differently from lower levels) and every test passes; clang-tidy (.clang-tidy) finds
#     nothing in the sources, read through this build's compile commands;
#  4. the whole program under the address and undefined-behaviour sanitizers passes its tests
#     (the suites against real servers, the kill tests, the package check and the long window
#     sessions run in step 3 alone: what they check does not depend on the sanitizers);
#  5. each fuzz target runs a few seconds on its seeds, as many side by side as there are jobs.
# Steps 3 and 4 compile each library's sources in batches (DAYVEX_UNITY_LIBRARIES), which reads
# the headers of Qt and the standard library once a batch instead of once a source; step 2
# compiles every core source on its own, so each still includes what it uses.
# DAYVEX_JOBS sets the number of parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
jobs=${DAYVEX_JOBS:-$(nproc)}
export QT_QPA_PLATFORM=offscreen
started=$SECONDS
# Each stage's start, with the wall-clock seconds so far and the processor time of everything run
# so far (the second line of `times`: user and system time of the commands run), which tells
# what the run would take on a machine with fewer cores.
stage() {
    echo "== $1 ($((SECONDS - started)) s)"
    times
}

stage "clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Unoptimised and without debug information: this build only shows that the core and its tests
# compile without Qt, so it should cost as little as a compile can.
stage "core alone, compiled"
cmake -S . -B build-core -G Ninja -DDAYVEX_GUI=OFF -DDAYVEX_WERROR=ON -DDAYVEX_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 >/dev/null
cmake --build build-core -j "$jobs"

stage "Release build with tests and benchmarks"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAYVEX_WERROR=ON \
    -DDAYVEX_UNITY_LIBRARIES=ON >/dev/null
cmake --build build-test -j "$jobs"
stage "tests"
ctest --test-dir build-test --output-on-failure -j "$jobs"
# On the batches of the build above, and the sources left out of them: each batch's headers are
# parsed and checked once, not once a source, which is most of clang-tidy's time. A batch
# includes its sources as .cpp files, which is what that one check is for.
stage "clang-tidy"
run-clang-tidy -p build-test -j "$jobs" -quiet -checks=-bugprone-suspicious-include \
    "^$PWD/(src/|build-test/src/.*/Unity/)" >build-test/clang-tidy.log 2>&1 ||
    { cat build-test/clang-tidy.log; exit 1; }

# -O1 with line tables only: half the compile time of -O2 -g, and the reports still name the
# source lines. The Release build above already checks the warnings of the optimiser. The test
# programs' own sources, unoptimised, compile in half the time again; the program's code they
# drive keeps -O1.
stage "sanitizer build"
cmake -S . -B build-sanitize -G Ninja -DDAYVEX_SANITIZE=ON -DDAYVEX_WERROR=ON -DDAYVEX_BENCH=OFF \
    -DDAYVEX_UNITY_LIBRARIES=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
    -DDAYVEX_TEST_CXX_FLAGS=-O0 >/dev/null
cmake --build build-sanitize -j "$jobs"
stage "tests under the sanitizers"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The fuzz targets, a few seconds each on their seed corpus.
stage "fuzz targets"
DAYVEX_JOBS="$jobs" bash scripts/fuzz.sh 8
stage "done"
