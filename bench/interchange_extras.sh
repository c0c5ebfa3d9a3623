#!/usr/bin/env bash
# --export and --import of the largest data files with and without a sidecar row for every item
# (full titles, ends, zones, due dates; bench/sidecar_bench makes the files), each a whole
# process, side by side in one run: the time of each and, where GNU time is installed, its peak
# memory. The export with the sidecar is then imported into an empty folder and exported again,
# and the two exports must hold the same items.
#
#   bash bench/interchange_extras.sh BUILD_DIR [RUNS]
#
# BUILD_DIR holds dayvex and bench/sidecar_bench (a build with -DDAYVEX_BENCH=ON).
set -euo pipefail
build=${1:?usage: interchange_extras.sh BUILD_DIR [RUNS]}
runs=${2:-5}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/with" "$dir/without"
"$build/bench/sidecar_bench" --generate "$dir/with/" >/dev/null
cp "$dir/with/ApptList.dat" "$dir/with/ToDoList.dat" "$dir/without/"

micros() { # EPOCHREALTIME as whole microseconds
    local t=${EPOCHREALTIME/[.,]/}
    echo $((10#$t))
}
# The best of RUNS runs of a command, in milliseconds; with GNU time, its peak memory too.
measure() {
    local what=$1 best=0
    shift
    for ((i = 0; i < runs; i++)); do
        [[ $what == import* ]] && rm -rf "$dir/in" && mkdir "$dir/in"
        local start
        start=$(micros)
        "$@" >/dev/null
        local took=$((($(micros) - start) / 1000))
        ((best == 0 || took < best)) && best=$took
    done
    local peak=""
    if [[ -x /usr/bin/time ]]; then
        [[ $what == import* ]] && rm -rf "$dir/in" && mkdir "$dir/in"
        peak=$(/usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1)
        peak=", peak $((peak / 1024)) MiB"
    fi
    echo "$what: $best ms$peak"
}
dayvex=$build/dayvex
measure "export without sidecar" "$dayvex" --data-dir "$dir/without/" --export "$dir/without.ics"
measure "export with sidecar" "$dayvex" --data-dir "$dir/with/" --export "$dir/with.ics"
measure "import without sidecar" "$dayvex" --data-dir "$dir/in/" --import "$dir/without.ics"
measure "import with sidecar" "$dayvex" --data-dir "$dir/in/" --import "$dir/with.ics"
echo ".ics files: $(($(stat -c %s "$dir/without.ics") / 1048576)) MiB without, $(($(stat -c %s "$dir/with.ics") / 1048576)) MiB with"

# The round trip: what the second export holds is what the first held, item for item (the
# lines of each component that say what it is, sorted; stamps left out).
"$dayvex" --data-dir "$dir/in/" --export "$dir/back.ics" >/dev/null
items() {
    awk 'BEGIN { RS = "\r\n" }
         /^BEGIN:V(EVENT|TODO)/ { item = ""; inside = 1; next }
         /^END:V(EVENT|TODO)/ { print item; inside = 0; next }
         inside && /^(DTSTAMP|LAST-MODIFIED|SEQUENCE)/ { skip = 1; next }
         inside && /^ / { if (!skip) item = item substr($0, 2); next }
         inside { skip = 0; item = item "|" $0 }' "$1" | sort
}
if cmp -s <(items "$dir/with.ics") <(items "$dir/back.ics"); then
    echo "round trip: the same $(items "$dir/with.ics" | wc -l) items"
else
    echo "round trip: the items differ" >&2
    exit 1
fi
