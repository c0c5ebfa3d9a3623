#!/usr/bin/env python3
"""The occurrences of repeating events, as Dayvex expands them, against two expansions of
the same calendar files by other programs: python3-dateutil's rrulestr on the events read with
python3-icalendar, and calcurse's agenda after calcurse imported the file (in a folder and home
of its own). Each case names the machine's local zone it is seen in; calcurse reads times as
local wall-clock times, so it is asked only where the series' zone is the local one and the
rule is one it imports.

    occurrences_crosscheck.py DAYVEX-TEST-OCCURRENCES
"""
import datetime as dt
import os
import re
import shutil
import subprocess
import sys
import tempfile
from zoneinfo import ZoneInfo

try:
    import icalendar
    from dateutil.rrule import rrulestr
except ImportError as e:  # the partners are not installed
    print(f"skipped: {e}")
    sys.exit(77)

# name, local zone, the event's lines, the range (first and last day), whether calcurse
# imports the rule.
CASES = [
    ("the 31st skips the shorter months", "Europe/Berlin",
     "DTSTART:20240131T100000\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31",
     "2024-01-01", "2026-12-31", True),
    ("29 February, in leap years", "Europe/Berlin",
     "DTSTART;VALUE=DATE:20240229\nRRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
     "2024-01-01", "2040-12-31", True),
    ("29 February, a time of day, ten times", "UTC",
     "DTSTART:20240229T080000\nRRULE:FREQ=YEARLY;COUNT=10",
     "2024-01-01", "2070-12-31", True),
    ("the last Friday", "Europe/Berlin",
     "DTSTART:20240126T100000\nRRULE:FREQ=MONTHLY;BYDAY=-1FR",
     "2024-01-01", "2025-12-31", True),
    ("the second Tuesday, every other month", "Europe/Berlin",
     "DTSTART:20240109T100000\nRRULE:FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU",
     "2024-01-01", "2025-12-31", True),
    ("every third day", "America/New_York",
     "DTSTART:20240101T070000\nRRULE:FREQ=DAILY;INTERVAL=3",
     "2024-02-20", "2024-04-10", True),
    ("every 2 weeks on Tuesday and Friday, started ten years before", "Europe/Berlin",
     "DTSTART:20160105T100000\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,FR",
     "2026-01-01", "2026-03-31", True),
    ("every 3 weeks in New York, started ten years before, seen in Berlin", "Europe/Berlin",
     "DTSTART;TZID=America/New_York:20160107T200000\nRRULE:FREQ=WEEKLY;INTERVAL=3",
     "2026-01-01", "2026-06-30", False),
    ("every 5 days, started ten years before", "America/New_York",
     "DTSTART;VALUE=DATE:20160101\nRRULE:FREQ=DAILY;INTERVAL=5",
     "2026-02-01", "2026-03-31", True),
    ("a time in Auckland seen in Honolulu, a day apart", "Pacific/Honolulu",
     "DTSTART;TZID=Pacific/Auckland:20240101T090000\nRRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO",
     "2024-03-01", "2024-05-31", False),
    ("every 2 weeks on Monday and Thursday until a day, in Berlin", "Europe/Berlin",
     "DTSTART;TZID=Europe/Berlin:20270104T100000\n"
     "RRULE:FREQ=WEEKLY;INTERVAL=2;UNTIL=20270630T215959Z;BYDAY=MO,TH",
     "2027-01-01", "2027-12-31", True),
    ("weekly across Berlin's summer and winter time, seen in Berlin", "Europe/Berlin",
     "DTSTART;TZID=Europe/Berlin:20240304T090000\nRRULE:FREQ=WEEKLY;BYDAY=MO",
     "2024-03-01", "2024-11-30", True),
    ("weekly across Berlin's summer and winter time, seen in New York", "America/New_York",
     "DTSTART;TZID=Europe/Berlin:20240304T090000\nRRULE:FREQ=WEEKLY;BYDAY=MO",
     "2024-03-01", "2024-11-30", False),
    ("weekly across New York's summer and winter time, seen in New York", "America/New_York",
     "DTSTART;TZID=America/New_York:20240304T083000\nRRULE:FREQ=WEEKLY;BYDAY=MO,FR",
     "2024-03-01", "2024-11-30", True),
    ("weekly across New York's summer and winter time, seen in Berlin", "Europe/Berlin",
     "DTSTART;TZID=America/New_York:20240304T203000\nRRULE:FREQ=WEEKLY;BYDAY=MO,FR",
     "2024-03-01", "2024-11-30", False),
    ("weekly in the hour Berlin skips", "Europe/Berlin",
     "DTSTART;TZID=Europe/Berlin:20240317T023000\nRRULE:FREQ=WEEKLY;COUNT=4",
     "2024-03-01", "2024-04-30", False),
    ("until the last day, a local end", "Europe/Berlin",
     "DTSTART:20240101T100000\nRRULE:FREQ=DAILY;UNTIL=20240110T100000",
     "2023-12-01", "2024-12-31", True),
    ("until the last day, a date", "Europe/Berlin",
     "DTSTART;VALUE=DATE:20240101\nRRULE:FREQ=WEEKLY;UNTIL=20240129",
     "2023-12-01", "2024-12-31", True),
    ("until the last day, in UTC for a time in New York", "America/New_York",
     "DTSTART;TZID=America/New_York:20241025T220000\nRRULE:FREQ=DAILY;UNTIL=20241106T030000Z",
     "2024-10-01", "2024-12-31", True),
    ("until the very start of the last one, in UTC, after Berlin's change", "Europe/Berlin",
     "DTSTART;TZID=Europe/Berlin:20240328T100000\nRRULE:FREQ=DAILY;UNTIL=20240402T080000Z",
     "2024-03-01", "2024-04-30", True),
    ("a time in UTC, seen in Berlin", "Europe/Berlin",
     "DTSTART:20240320T233000Z\nRRULE:FREQ=DAILY;COUNT=14",
     "2024-03-01", "2024-04-30", False),
    ("dates left out and added", "Europe/Berlin",
     "DTSTART:20240101T100000\nRRULE:FREQ=WEEKLY;COUNT=8\nEXDATE:20240108T100000,20240122T100000\n"
     "RDATE:20240110T120000",
     "2024-01-01", "2024-12-31", False),
    ("the last working day of the month, a rule the editor cannot show", "Europe/Berlin",
     "DTSTART:20240131T170000\nRRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1",
     "2024-01-01", "2025-12-31", False),
]


def calendar(lines):
    body = "\r\n".join(lines.split("\n"))
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Dayvex tests//EN\r\nBEGIN:VEVENT\r\n"
            "UID:crosscheck-1\r\nSUMMARY:series\r\n" + body + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")


def day(text):
    return dt.date.fromisoformat(text)


def shown(t):
    if isinstance(t, dt.datetime):
        return t.strftime("%Y-%m-%d %H:%M")
    return t.strftime("%Y-%m-%d")


def wall_clock(value, tzid):
    """A time of the file as an aware time in its zone (a naive one for a floating time),
    or a date. The zone comes from the system's zone database, not from the reader's."""
    if not isinstance(value, dt.datetime):
        return value
    if tzid:
        return value.replace(tzinfo=None).replace(tzinfo=ZoneInfo(tzid))
    if value.tzinfo is not None:
        return value.astimezone(dt.timezone.utc)
    return value


def dateutil_expansion(text, local, first, last):
    event = icalendar.Calendar.from_ical(text).walk("VEVENT")[0]
    start_prop = event["DTSTART"]
    tzid = start_prop.params.get("TZID")
    start = wall_clock(start_prop.dt, tzid)
    all_day = not isinstance(start, dt.datetime)
    base = dt.datetime.combine(start, dt.time()) if all_day else start
    rule = event["RRULE"].to_ical().decode()
    rules = rrulestr(rule, dtstart=base, forceset=True)
    rules.rdate(base)  # the first start counts, as RFC 5545 has it

    def values(name):
        found = event.get(name)
        if found is None:
            return []
        lists = found if isinstance(found, list) else [found]
        return [wall_clock(v.dt, tzid) for lst in lists for v in lst.dts]

    for x in values("EXDATE"):
        rules.exdate(x)
    for x in values("RDATE"):
        rules.rdate(x)
    zone = ZoneInfo(local)
    lo = dt.datetime.combine(day(first), dt.time()) - dt.timedelta(days=3)
    hi = dt.datetime.combine(day(last), dt.time()) + dt.timedelta(days=3)
    if base.tzinfo is not None:
        lo, hi = lo.replace(tzinfo=base.tzinfo), hi.replace(tzinfo=base.tzinfo)
    out = []
    for t in rules.between(lo, hi, inc=True):
        if all_day:
            t = t.date()
        elif t.tzinfo is not None:
            # Through UTC, so that a time the zone skips is read as the zone reads it.
            t = t.astimezone(dt.timezone.utc).astimezone(zone)
        d = t.date() if isinstance(t, dt.datetime) else t
        if day(first) <= d <= day(last):
            out.append(shown(t))
    return out


def calcurse_expansion(path, local, first, last, work):
    folder = os.path.join(work, "calcurse")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    env = dict(os.environ, HOME=work, TZ=local)
    subprocess.run(["calcurse", "-q", "-D", folder, "-i", path], env=env, check=True,
                   capture_output=True)
    to_us = lambda s: day(s).strftime("%m/%d/%Y")
    query = subprocess.run(
        ["calcurse", "-D", folder, "-Q", "--from", to_us(first), "--to", to_us(last),
         "--format-recur-apt", "@%(start:%Y-%m-%d %H:%M)\\n", "--format-apt",
         "@%(start:%Y-%m-%d %H:%M)\\n", "--format-recur-event", "#\\n", "--format-event", "#\\n"],
        env=env, check=True, capture_output=True, text=True).stdout
    out, current = [], None
    for line in query.splitlines():
        header = re.fullmatch(r"(\d\d)/(\d\d)/(\d\d):", line.strip())
        if header:
            m, d, y = (int(g) for g in header.groups())
            current = dt.date(2000 + y, m, d)
        elif line.strip().startswith("@"):
            out.append(line.strip()[1:])
        elif line.strip() == "#":
            out.append(shown(current))
    return out


def compared(name, local, ours, others, what):
    """Prints how Dayvex's occurrences (ours) and each other program's compare; true where
    they differ, or where there are none."""
    failed = not ours
    if not ours:
        print(f"FAIL {name}: no occurrences at all")
    for partner, theirs in others:
        if theirs != ours:
            failed = True
            print(f"FAIL {name} ({local}): {what} and {partner} differ")
            print(f"  {what}: {ours}")
            print(f"  {partner}: {theirs}")
    if not failed:
        print(f"ok   {name}: {len(ours)} occurrences, checked by "
              + ", ".join(p for p, _ in others))
    return failed


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    lister = sys.argv[1]
    have_calcurse = shutil.which("calcurse") is not None
    failures = 0
    with tempfile.TemporaryDirectory(prefix="dayvex-occurrences-") as work:
        for name, local, lines, first, last, calcurse_reads in CASES:
            text = calendar(lines)
            path = os.path.join(work, "series.ics")
            with open(path, "w", newline="") as f:
                f.write(text)
            ours = subprocess.run([lister, path, first, last], capture_output=True, text=True,
                                  env=dict(os.environ, TZ=local), check=True).stdout.split("\n")
            ours = [x for x in ours if x]
            others = [("dateutil", dateutil_expansion(text, local, first, last))]
            if calcurse_reads and have_calcurse:
                others.append(("calcurse", calcurse_expansion(path, local, first, last, work)))
            failures += compared(name, local, ours, others, "Dayvex")
    if not have_calcurse:
        print("calcurse is not installed: only dateutil was asked")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
