#!/usr/bin/env python3
"""A series split at an occurrence, expanded by another program: python3-dateutil's rrulestr on
the calendar texts read with python3-icalendar. The ended series and the following one together
hold the original's occurrences, each once, and meet at the occurrence split at.

    seriessplit_crosscheck.py DAYVEX-TEST-SPLIT
"""
import datetime as dt
import os
import subprocess
import sys
import tempfile

try:
    import icalendar
    from dateutil.rrule import rrulestr
except ImportError as e:  # the partner is not installed
    print(f"skipped: {e}")
    sys.exit(77)

# name, the main component's lines, the occurrence split at.
CASES = [
    ("weekly with a count and an exception",
     "DTSTART:20270104T090000\nRRULE:FREQ=WEEKLY;COUNT=8\nEXDATE:20270125T090000",
     "20270201T090000"),
    ("monthly on the 31st in UTC", "DTSTART:20270131T080000Z\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31",
     "20270531T080000Z"),
    ("yearly on 29 February, dates", "DTSTART;VALUE=DATE:20280229\nRRULE:FREQ=YEARLY;COUNT=5",
     "20360229"),
    ("every 2 days until a day", "DTSTART:20270101T070000\nRRULE:FREQ=DAILY;INTERVAL=2;UNTIL=20270131T235959",
     "20270115T070000"),
]


# Every case ends before this day, or is looked at up to it.
HORIZON = dt.datetime(2060, 1, 1)


def occurrences(path):
    cal = icalendar.Calendar.from_ical(open(path, "rb").read())
    event = next(c for c in cal.walk("VEVENT") if "RECURRENCE-ID" not in c)
    start = event["DTSTART"].dt
    dates = not isinstance(start, dt.datetime)
    first = dt.datetime.combine(start, dt.time()) if dates else start
    horizon = HORIZON.replace(tzinfo=first.tzinfo)
    rule = event.get("RRULE")
    found = {first}
    if rule is not None:
        found = set(rrulestr(rule.to_ical().decode(), dtstart=first).between(first, horizon, inc=True))
    exdates = event.get("EXDATE")
    for ex in (exdates if isinstance(exdates, list) else [exdates] if exdates else []):
        for d in ex.dts:
            value = d.dt
            found.discard(dt.datetime.combine(value, dt.time()) if not isinstance(value, dt.datetime)
                          else value)
    return {d.date() for d in found} if dates else found


def main():
    splitter = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, lines, at in CASES:
            original = os.path.join(tmp, "original.ics")
            with open(original, "w", newline="") as f:
                body = "\r\n".join(lines.split("\n"))
                f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\n"
                        f"UID:s\r\nDTSTAMP:20270101T000000Z\r\nSUMMARY:S\r\n{body}\r\n"
                        "END:VEVENT\r\nEND:VCALENDAR\r\n")
            ended, following = os.path.join(tmp, "ended.ics"), os.path.join(tmp, "following.ics")
            subprocess.run([splitter, original, at, ended, following], check=True)
            whole, before, after = occurrences(original), occurrences(ended), occurrences(following)
            first_after = min(after)
            ok = (before | after == whole and not (before & after)
                  and all(b < first_after for b in before))
            print(("ok  " if ok else "FAIL") + f" {name}: {len(before)} + {len(after)} of {len(whole)}")
            if not ok:
                failures += 1
                print("  missing:", sorted(whole - (before | after)), "twice:", sorted(before & after),
                      "extra:", sorted((before | after) - whole))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
