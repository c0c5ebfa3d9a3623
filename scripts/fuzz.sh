#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) and
# runs each on its committed seed corpus for a while.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS is the time per target (default 10); the targets default to all of fuzz/. New inputs
# go to build-fuzz/corpus/<target> (kept between runs, never into the committed seeds); an
# input that breaks a property is written to build-fuzz/artifacts/ and fails the script.
# DAYVEX_JOBS (default 4) sets the build's parallel jobs and how many targets run at a time.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
[ $# -gt 0 ] && shift
build=${DAYVEX_FUZZ_BUILD:-build-fuzz}
jobs=${DAYVEX_JOBS:-4}
# -O1 with line tables only: a fuzzer's speed needs little more, and its reports still name the
# source lines.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DDAYVEX_GUI=OFF -DDAYVEX_FUZZ=ON \
    -DDAYVEX_TESTS=OFF -DDAYVEX_BENCH=OFF -DDAYVEX_WERROR=ON -DDAYVEX_UNITY_LIBRARIES=ON \
    -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -gline-tables-only" >/dev/null
cmake --build "$build" -j "$jobs"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p "$build/artifacts"

# One target's run; its log is shown once every run has ended, in the targets' order.
fuzz_one() {
    local t=$1
    mkdir -p "$build/corpus/$t"
    if "$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$t-" "$build/corpus/$t" "fuzz/corpus/$t" \
        2>"$build/$t.log"; then
        rm -f "$build/$t.failed"
    else
        touch "$build/$t.failed"
    fi
}

# The targets run side by side, as many at a time as there are jobs.
running=0
for t in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    fuzz_one "$t" &
    running=$((running + 1))
done
wait
status=0
for t in "${targets[@]}"; do
    echo "== $t: $seconds s"
    if [ -e "$build/$t.failed" ]; then
        status=1
        tail -n 30 "$build/$t.log"
    fi
    grep -E '^(stat::number_of_executed_units|Done)' "$build/$t.log" || true
done
exit $status
