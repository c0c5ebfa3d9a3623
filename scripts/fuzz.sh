#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour sanitizers) and
# runs each on its committed seed corpus for a while.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS is the time per target (default 10); the targets default to all of fuzz/. New inputs
# go to build-fuzz/corpus/<target> (kept between runs, never into the committed seeds); an
# input that breaks a property is written to build-fuzz/artifacts/ and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
[ $# -gt 0 ] && shift
build=${DAYVEX_FUZZ_BUILD:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DDAYVEX_GUI=OFF -DDAYVEX_FUZZ=ON \
    -DDAYVEX_TESTS=OFF -DDAYVEX_BENCH=OFF -DDAYVEX_WERROR=ON >/dev/null
cmake --build "$build" -j "${DAYVEX_JOBS:-4}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
mkdir -p "$build/artifacts"
status=0
for t in "${targets[@]}"; do
    mkdir -p "$build/corpus/$t"
    echo "== $t: $seconds s"
    if ! "$build/fuzz/$t" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/artifacts/$t-" "$build/corpus/$t" "fuzz/corpus/$t" \
        2>"$build/$t.log"; then
        status=1
        tail -n 30 "$build/$t.log"
    fi
    grep -E '^(stat::number_of_executed_units|Done)' "$build/$t.log" || true
done
exit $status
