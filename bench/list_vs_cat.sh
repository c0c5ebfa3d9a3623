#!/usr/bin/env bash
# The whole terminal agenda against just reading its files: runs of
# `dayvex --data-dir DIR --list DATE` and of `cat` on the same two data files, each a whole
# process from start to exit, on the largest data files (32768 records each).
#
#   bash bench/list_vs_cat.sh BUILD_DIR [RUNS] [sidecar|series]
#
# BUILD_DIR holds dayvex and bench/daylists_bench (a build with -DDAYVEX_BENCH=ON). The agenda
# must stay within twice the time of cat. With "sidecar", every item also has a row in the
# folder's sidecar (full titles, ends, zones; bench/sidecar_bench makes the files), and cat
# reads the sidecar's database too; with "series", 1,000 of the items are series with their rows
# there (bench/series_bench makes the files). The two take turns in rounds of ten runs, so that a
# machine whose speed drifts (a shared virtual machine) slows both alike; the clock is bash's
# own, so timing starts no process.
set -euo pipefail
build=${1:?usage: list_vs_cat.sh BUILD_DIR [RUNS] [sidecar]}
runs=${2:-200}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
day=2023-06-15
agendaCommand=("$build/dayvex" --data-dir "$dir" --list "$day")
catCommand=(cat "$dir/ApptList.dat" "$dir/ToDoList.dat")
if [[ ${3:-} == sidecar ]]; then
    "$build/bench/sidecar_bench" --generate "$dir/" >/dev/null
    catCommand+=("$dir/DayvexSync.db")
elif [[ ${3:-} == series ]]; then
    "$build/bench/series_bench" --generate "$dir/" >/dev/null
    catCommand+=("$dir/DayvexSync.db")
else
    "$build/bench/daylists_bench" --generate "$dir/" >/dev/null
fi
"${agendaCommand[@]}" >/dev/null # warm the page cache
"${catCommand[@]}" >/dev/null

micros() { # EPOCHREALTIME as whole microseconds
    local t=${EPOCHREALTIME/[.,]/}
    echo $((10#$t))
}
agenda=0
plain=0
round=10
for ((done = 0; done < runs; done += round)); do
    start=$(micros)
    for ((i = 0; i < round; i++)); do "${agendaCommand[@]}" >/dev/null; done
    middle=$(micros)
    for ((i = 0; i < round; i++)); do "${catCommand[@]}" >/dev/null; done
    end=$(micros)
    agenda=$((agenda + middle - start))
    plain=$((plain + end - middle))
done
echo "dayvex --list: $((agenda / done)) us per run; cat: $((plain / done)) us per run ($done runs each)"
awk -v a="$agenda" -v c="$plain" 'BEGIN { printf "ratio %.2f (limit 2.00)\n", a / c }'
