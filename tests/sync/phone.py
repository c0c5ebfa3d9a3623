#!/usr/bin/python3
"""A phone's calendar app, as far as the sync tests need one: it lists what the calendar holds
and adds items of its own, through the python3-caldav client.

    phone.py URL USER PASSWORD CALENDAR-URL list
    phone.py URL USER PASSWORD CALENDAR-URL add-event UID YYYYMMDD HHMM SUMMARY
    phone.py URL USER PASSWORD CALENDAR-URL add-todo UID YYYYMMDD SUMMARY PRIORITY
    phone.py URL USER PASSWORD CALENDAR-URL add-weekly UID YYYYMMDD SUMMARY
    phone.py URL USER PASSWORD CALENDAR-URL add-rich UID YYYYMMDD SUMMARY
    phone.py URL USER PASSWORD CALENDAR-URL add-raw FILE
    phone.py URL USER PASSWORD CALENDAR-URL show SUMMARY
    phone.py URL USER PASSWORD CALENDAR-URL delete SUMMARY
    phone.py URL USER PASSWORD CALENDAR-URL days YYYYMMDD YYYYMMDD

`days` prints the day (YYYYMMDD) of every event's occurrence between the two days, one a line,
as the phone's own expansion finds them: python3-dateutil's rrulestr on each series' rule, less
its EXDATEs, each override (RECURRENCE-ID) in place of the occurrence it changes.
"""
import datetime as dt
import sys

import caldav


def components(calendar):
    """Every item of the calendar with the member that holds it; a member the client cannot
    read (one gone while it listed) is passed over."""
    for obj in calendar.objects(load_objects=True):
        instance = obj.icalendar_instance
        if instance is None:
            continue
        for component in instance.walk():
            if component.name in ("VEVENT", "VTODO", "VJOURNAL"):
                yield obj, component


def occurrence_days(calendar, first, last):
    """The days of the events' occurrences within first..last (naive local datetimes)."""
    from dateutil.rrule import rrulestr

    by_uid = {}
    for obj, component in components(calendar):
        if component.name == "VEVENT":
            by_uid.setdefault(str(component.get("uid", "")), []).append(component)
    days = []
    for parts in by_uid.values():
        main = next((c for c in parts if "RECURRENCE-ID" not in c), None)
        overrides = {c["RECURRENCE-ID"].dt: c for c in parts if "RECURRENCE-ID" in c}
        if main is None:
            starts = {c["DTSTART"].dt for c in overrides.values()}
        else:
            start = main["DTSTART"].dt
            starts = {start}
            if "RRULE" in main:
                rule = rrulestr(main["RRULE"].to_ical().decode(), dtstart=start)
                starts |= set(rule.between(first, last, inc=True))
            exdates = main.get("EXDATE")
            for ex in exdates if isinstance(exdates, list) else [exdates] if exdates else []:
                for d in ex.dts:
                    starts.discard(d.dt)
            for rid, override in overrides.items():
                if rid in starts:
                    starts.discard(rid)
                    starts.add(override["DTSTART"].dt)
        days += [s for s in starts if first <= s <= last]
    return sorted(d.strftime("%Y%m%d") for d in days)


def main():
    url, user, password, calendar_url, command = sys.argv[1:6]
    args = sys.argv[6:]
    client = caldav.DAVClient(url=url, username=user, password=password, timeout=30)
    calendar = caldav.Calendar(client=client, url=calendar_url)
    stamp = "DTSTAMP:20260101T000000Z"
    if command == "list":
        for obj, component in components(calendar):
            summary = str(component.get("summary", ""))
            description = str(component.get("description", ""))
            print("%s|%s|%s" % (component.name, summary, description))
    elif command == "add-event":
        uid, day, hhmm, summary = args
        calendar.save_event("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//phone//EN\nBEGIN:VEVENT\n"
                            "UID:%s\n%s\nDTSTART:%sT%s00\nDURATION:PT1H\nSUMMARY:%s\n"
                            "END:VEVENT\nEND:VCALENDAR\n" % (uid, stamp, day, hhmm, summary))
    elif command == "add-todo":
        uid, day, summary, priority = args
        calendar.save_todo("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//phone//EN\nBEGIN:VTODO\n"
                           "UID:%s\n%s\nDTSTART;VALUE=DATE:%s\nSUMMARY:%s\nPRIORITY:%s\n"
                           "STATUS:NEEDS-ACTION\nEND:VTODO\nEND:VCALENDAR\n"
                           % (uid, stamp, day, summary, priority))
    elif command == "add-weekly":
        uid, day, summary = args
        calendar.save_event("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//phone//EN\nBEGIN:VEVENT\n"
                            "UID:%s\n%s\nDTSTART:%sT080000\nDURATION:PT1H\nRRULE:FREQ=WEEKLY\n"
                            "SUMMARY:%s\nEND:VEVENT\nEND:VCALENDAR\n" % (uid, stamp, day, summary))
    elif command == "add-rich":
        uid, day, summary = args
        calendar.save_event("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//phone//EN\nBEGIN:VEVENT\n"
                            "UID:%s\n%s\nDTSTART:%sT140000\nDURATION:PT1H\nSUMMARY:%s\n"
                            "LOCATION:Room 4\nCATEGORIES:Work\nBEGIN:VALARM\nACTION:DISPLAY\n"
                            "DESCRIPTION:Reminder\nTRIGGER:-PT15M\nEND:VALARM\nEND:VEVENT\n"
                            "END:VCALENDAR\n" % (uid, stamp, day, summary))
    elif command == "add-raw":
        (path,) = args
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if "BEGIN:VTODO" in text:
            calendar.save_todo(text)
        else:
            calendar.save_event(text)
    elif command == "show":
        (summary,) = args
        for obj, component in components(calendar):
            if component.name != "VJOURNAL" and str(component.get("summary", "")) == summary:
                sys.stdout.write(obj.data)
    elif command == "delete":
        (summary,) = args
        for obj, component in components(calendar):
            if str(component.get("summary", "")) == summary:
                obj.delete()
                return
    elif command == "days":
        first, last = (dt.datetime.strptime(a, "%Y%m%d") for a in args)
        for day in occurrence_days(calendar, first, last.replace(hour=23, minute=59)):
            print(day)
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
