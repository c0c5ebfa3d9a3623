#!/usr/bin/env bash
# Runs each terminal command that only reads (--list, --search, --export) while a save is under
# way: the save's flush of the data file (its third fsync, after the journal's and the
# folder's) is slowed down from outside (strace), so that the command runs after the record is in
# the file and before the save has removed its journal. The save must end
# whole, and the command must have seen the folder as it was before the save or after it.
#   readonly_race.sh BIN_DIR SAVER
set -euo pipefail
bin=$1
saver=$2
command -v strace >/dev/null || { echo "strace is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir "$data"
"$saver" "$data" "Old lunch"
saved=()
for command in list search export; do
    before=$(stat -c %s "$data/ApptList.dat")
    # The leak checker of a sanitized build cannot run under a tracer; the saver is checked
    # for leaks where it runs on its own, above.
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -f -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=2000000:when=3 \
        "$saver" "$data" "New lunch $command" &
    saving=$!
    # At most ten seconds for the record to reach the file with its journal still beside it.
    for ((i = 0; i < 200; i++)); do
        if [[ -e $data/ApptList.dat.undo && $(stat -c %s "$data/ApptList.dat") -gt $before ]]; then
            break
        fi
        sleep 0.05
    done
    [[ -e $data/ApptList.dat.undo ]] || { echo "FAIL: the slowed save never reached its flush"; exit 1; }
    case $command in
        list) shown=$("$bin/dayvex" --data-dir "$data" --list 2027-01-05) ;;
        search) shown=$("$bin/dayvex" --data-dir "$data" --search lunch) ;;
        export)
            "$bin/dayvex" --data-dir "$data" --export "$work/out.ics" >/dev/null
            shown=$(cat "$work/out.ics")
            ;;
    esac
    wait "$saving" || { echo "FAIL: the save failed while --$command ran"; exit 1; }
    [[ ! -e $data/ApptList.dat.undo ]] || { echo "FAIL: a journal was left after --$command"; exit 1; }
    [[ $(stat -c %s "$data/ApptList.dat") -gt $before ]] &&
        grep -aq "New lunch $command" "$data/ApptList.dat" ||
        { echo "FAIL: the save made during --$command is gone"; exit 1; }
    # What was saved before this round is seen; the record of this round's save may or may not be.
    for title in "Old lunch" "${saved[@]}"; do
        [[ $shown == *"$title"* ]] || { echo "FAIL: --$command did not show '$title':"; echo "$shown"; exit 1; }
    done
    saved+=("New lunch $command")
done
shown=$("$bin/dayvex" --data-dir "$data" --search lunch)
for title in "Old lunch" "${saved[@]}"; do
    [[ $shown == *"$title"* ]] || { echo "FAIL: '$title' was lost"; exit 1; }
done
echo "read-only commands during a slowed save: passed"
