#!/usr/bin/env python3
"""Items that another calendar made keep their UIDs through Dayvex: a calendar file written with
python3-icalendar, whose items the records hold whole (short titles, no end, no zone) but whose
UIDs are their maker's, is imported into an empty data folder (`dayvex --import`) and exported
again (`dayvex --export`); python3-icalendar reads the export, and every item must carry the
UID it came with. The same export imported into the folder again adds nothing: the items are
known.

    uid_roundtrip.py DAYVEX
"""
import datetime as dt
import os
import subprocess
import sys
import tempfile

try:
    import icalendar
except ImportError:
    print("python3-icalendar is not installed")
    sys.exit(77)

# summary -> (kind, start, UID). The last UID is one that another Dayvex folder gave its item:
# this folder would give the item another one.
ITEMS = {
    "Dentist": ("VEVENT", dt.datetime(2027, 3, 2, 9, 30), "3f2c9a10-aa41-4b7e-9d2e-1c0f@example.org"),
    "Holiday": ("VEVENT", dt.date(2027, 3, 5), "holiday-2027@partner.example"),
    "Taxes": ("VTODO", dt.date(2027, 3, 10), "TODO-77@other-calendar"),
    "Call Anna": ("VEVENT", dt.datetime(2027, 3, 3, 14, 0),
                  "dayvex-0123456789abcdef0123456789abcdef@dayvex"),
}


def calendar():
    cal = icalendar.Calendar()
    cal.add("prodid", "-//partner//uid test//EN")
    cal.add("version", "2.0")
    for summary, (kind, start, uid) in ITEMS.items():
        item = icalendar.Event() if kind == "VEVENT" else icalendar.Todo()
        item.add("uid", uid)
        item.add("dtstamp", dt.datetime(2027, 1, 1, 12, 0, tzinfo=dt.timezone.utc))
        item.add("summary", summary)
        item.add("dtstart" if kind == "VEVENT" else "due", start)
        cal.add_component(item)
    return cal.to_ical()


def uids_of(path):
    with open(path, "rb") as f:
        cal = icalendar.Calendar.from_ical(f.read())
    return {str(c["SUMMARY"]): str(c["UID"]) for c in cal.walk() if c.name in ("VEVENT", "VTODO")}


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    dayvex = sys.argv[1]
    failures = 0
    with tempfile.TemporaryDirectory(prefix="dayvex-uids-") as work:
        env = dict(os.environ, TZ="UTC", HOME=work, XDG_CONFIG_HOME=work, XDG_DATA_HOME=work)
        settings = os.path.join(work, "dayvex.ini")
        folder = os.path.join(work, "data")
        os.makedirs(folder)

        def run(*args):
            return subprocess.run([dayvex, "--data-dir", folder, "--settings", settings, *args],
                                  env=env, check=True, capture_output=True, text=True).stdout

        source = os.path.join(work, "partner.ics")
        with open(source, "wb") as f:
            f.write(calendar())
        run("--import", source)
        expected = {summary: uid for summary, (_, _, uid) in ITEMS.items()}
        exported = os.path.join(work, "exported.ics")
        run("--export", exported)
        got = uids_of(exported)
        if got != expected:
            print(f"export: UIDs {got}, expected {expected}")
            failures += 1
        # The export imported again finds its items there already.
        run("--import", exported)
        run("--export", exported)
        again = uids_of(exported)
        if len(again) != len(ITEMS):
            print(f"import of the export added items: {sorted(again)}")
            failures += 1
    if failures == 0:
        print(f"{len(ITEMS)} items kept their UIDs")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
