#!/usr/bin/env bash
# The hour a zone skips, with the programs run under that zone as a user's machine runs them:
# an import of events at 02:30 on the night the clocks go forward, then the listing of the days.
# The time that does not exist is read with the offset before the skip (03:30), and the series
# step on at 02:30 after it. The clock is frozen, so that the series fall inside the import's
# window whenever the test runs.
#   gap_under_tz.sh BIN_DIR
set -euo pipefail
bin=$1
command -v faketime >/dev/null || { echo "faketime is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() { # zone, day of the skip, the week before, the week after
    local zone=$1 gap=$2 before=$3 after=$4 data=$work/${1//\//-}
    mkdir "$data"
    local g=${gap//-/} b=${before//-/}
    printf '%s\r\n' BEGIN:VCALENDAR VERSION:2.0 PRODID:-//Test//Test//EN \
        BEGIN:VEVENT UID:single DTSTAMP:20261201T000000Z "DTSTART;TZID=$zone:${g}T023000" \
        SUMMARY:Single END:VEVENT \
        BEGIN:VEVENT UID:weekly DTSTAMP:20261201T000000Z "DTSTART;TZID=$zone:${b}T023000" \
        RRULE:FREQ=WEEKLY\;COUNT=3 SUMMARY:Weekly END:VEVENT \
        END:VCALENDAR >"$data/gap.ics"
    TZ=$zone faketime '2026-12-20 12:00:00' "$bin/dayvex" --data-dir "$data" \
        --import "$data/gap.ics" >/dev/null
    local expected
    for day in "$before" "$gap" "$after"; do
        case $day in
            "$gap") expected=$'2 Appointments\n A 03:30 am Single\n A 03:30 am Weekly\n0 To Do Items' ;;
            *) expected=$'1 Appointment\n A 02:30 am Weekly\n0 To Do Items' ;;
        esac
        local shown
        shown=$(TZ=$zone "$bin/dayvex" --data-dir "$data" --list "$day")
        [[ $shown == "$expected" ]] || { echo "FAIL: $zone $day:"; echo "$shown"; exit 1; }
    done
}

check Europe/Berlin 2027-03-28 2027-03-21 2027-04-04
check America/New_York 2027-03-14 2027-03-07 2027-03-21
echo "times in the skipped hour: passed"
