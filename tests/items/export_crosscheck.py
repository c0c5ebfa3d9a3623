#!/usr/bin/env python3
"""Series through Dayvex and out again, read back by other programs: each calendar file of a
series is imported into a data folder of its own (`dayvex --import`), the folder exported
(`dayvex --export`), and the exported file must hold the series as one event whose occurrences
are the ones Dayvex gives the file it imported: by python3-dateutil's rrulestr on the event
read with python3-icalendar (its overrides taken into account), by calcurse's agenda after
calcurse imported the export (where it reads the rule in that zone), and by Dayvex reading its
own export.

    export_crosscheck.py DAYVEX DAYVEX-TEST-OCCURRENCES
"""
import datetime as dt
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import occurrences_crosscheck as other  # noqa: E402  (its cases and the two other expansions)

import icalendar  # noqa: E402

# name, local zone, the main event's lines, further components of the same UID, the range,
# whether calcurse imports it.
CASES = [(name, local, lines, "", first, last, calcurse)
         for name, local, lines, first, last, calcurse in other.CASES] + [
    ("weekly, a date left out and an occurrence moved", "Europe/Berlin",
     "DTSTART;TZID=Europe/Berlin:20270104T100000\nDURATION:PT1H\n"
     "RRULE:FREQ=WEEKLY;COUNT=8\nEXDATE;TZID=Europe/Berlin:20270118T100000",
     "BEGIN:VEVENT\r\nUID:crosscheck-1\r\nDTSTAMP:20261201T000000Z\r\n"
     "RECURRENCE-ID;TZID=Europe/Berlin:20270201T100000\r\n"
     "DTSTART;TZID=Europe/Berlin:20270202T160000\r\nDURATION:PT1H\r\nSUMMARY:moved\r\n"
     "END:VEVENT\r\n",
     "2027-01-01", "2027-03-31", False),
    ("hourly within a day, a rule the editor cannot show", "UTC",
     "DTSTART:20270301T090000\nRRULE:FREQ=HOURLY;INTERVAL=3;COUNT=4",
     "", "2027-03-01", "2027-03-02", False),
]


def with_overrides(text, local, first, last):
    """dateutil's expansion of the series, its overridden occurrences at their new times."""
    cal = icalendar.Calendar.from_ical(text)
    events = cal.walk("VEVENT")
    masters = [e for e in events if "RECURRENCE-ID" not in e]
    if len(masters) != 1:
        raise SystemExit(f"the export holds {len(masters)} main components, not one")
    overrides = [e for e in events if "RECURRENCE-ID" in e]
    if not overrides:
        return other.dateutil_expansion(text, local, first, last)
    master = masters[0]
    zone = other.ZoneInfo(local)
    tzid = master["DTSTART"].params.get("TZID")
    moved_from = set()
    for o in overrides:
        rid = o["RECURRENCE-ID"]
        moved_from.add(other.shown(other.wall_clock(rid.dt, rid.params.get("TZID") or tzid)
                                   .astimezone(zone)))
    kept = [t for t in other.dateutil_expansion(text, local, first, last) if t not in moved_from]
    for o in overrides:
        start = o["DTSTART"]
        t = other.wall_clock(start.dt, start.params.get("TZID") or tzid).astimezone(zone)
        if other.day(first) <= t.date() <= other.day(last):
            kept.append(other.shown(t))
    return sorted(kept)


def run(args, env):
    return subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    dayvex, lister = sys.argv[1:3]
    have_calcurse = shutil.which("calcurse") is not None
    failures = 0
    with tempfile.TemporaryDirectory(prefix="dayvex-export-") as work:
        for name, local, lines, more, first, last, calcurse_reads in CASES:
            text = other.calendar(lines)
            if more:
                text = text.replace("END:VCALENDAR\r\n", more + "END:VCALENDAR\r\n")
            source = os.path.join(work, "series.ics")
            exported = os.path.join(work, "exported.ics")
            with open(source, "w", newline="") as f:
                f.write(text)
            folder = os.path.join(work, "data")
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            env = dict(os.environ, TZ=local, HOME=work, XDG_CONFIG_HOME=work,
                       XDG_DATA_HOME=work)
            settings = os.path.join(work, "dayvex.ini")
            run([dayvex, "--data-dir", folder, "--settings", settings, "--import", source], env)
            run([dayvex, "--data-dir", folder, "--settings", settings, "--export", exported],
                env)
            with open(exported, newline="") as f:
                out = f.read()
            ours = [x for x in run([lister, source, first, last], env).split("\n") if x]
            others = [("dateutil", with_overrides(out, local, first, last)),
                      ("Dayvex's reading of its export",
                       [x for x in run([lister, exported, first, last], env).split("\n") if x])]
            if calcurse_reads and have_calcurse:
                others.append(("calcurse",
                               other.calcurse_expansion(exported, local, first, last, work)))
            failures += other.compared(name, local, ours, others, "the import")
    if not have_calcurse:
        print("calcurse is not installed: only dateutil was asked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
