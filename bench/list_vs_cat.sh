#!/usr/bin/env bash
# The whole terminal agenda against just reading its files: N runs of
# `dayvex --data-dir DIR --list DATE` and N runs of `cat` on the same two data files, each a
# whole process from start to exit, on the largest data files (32768 records each).
#
#   bash bench/list_vs_cat.sh BUILD_DIR [RUNS]
#
# BUILD_DIR holds dayvex and bench/daylists_bench (a build with -DDAYVEX_BENCH=ON). The agenda
# must stay within twice the time of cat.
set -euo pipefail
build=${1:?usage: list_vs_cat.sh BUILD_DIR [RUNS]}
runs=${2:-200}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/daylists_bench" --generate "$dir/" >/dev/null
day=2023-06-15
"$build/dayvex" --data-dir "$dir" --list "$day" >/dev/null # warm the page cache

seconds() {
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) # microseconds for all runs
}
agenda=$(seconds "$build/dayvex" --data-dir "$dir" --list "$day")
plain=$(seconds cat "$dir/ApptList.dat" "$dir/ToDoList.dat")
echo "dayvex --list: $((agenda / runs)) us per run; cat: $((plain / runs)) us per run ($runs runs)"
awk -v a="$agenda" -v c="$plain" 'BEGIN { printf "ratio %.2f (limit 2.00)\n", a / c }'
