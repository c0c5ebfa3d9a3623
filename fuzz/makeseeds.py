#!/usr/bin/env python3
"""Writes the small seed corpus of the fuzz targets into fuzz/corpus/ (run from anywhere)."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def short(text, capacity):
    data = text.encode("cp1252")[:capacity]
    return bytes([len(data)]) + data + b"\0" * (capacity - len(data))


def appt(n, date, title, time="09:30 am", status="A", notes=""):
    return (struct.pack("<hd", n, date) + short(title, 50) + short(notes, 255) + short(time, 9) +
            short(status, 1))


def todo(n, date, title, status="2", notes=""):
    return struct.pack("<h", n) + short(status, 1) + struct.pack("<d", date) + short(
        title, 50) + short(notes, 255)


def fnv1a(data):
    h = 0xcbf29ce484222325
    for b in data:
        h ^= b
        h = (h * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def journal(old_size, ranges):
    # Device and inode 0: the fuzz target makes a journal that decodes the journal of its file.
    body = b"DVXUNDO1" + struct.pack("<qQQI", old_size, 0, 0, len(ranges))
    for offset, old in ranges:
        body += struct.pack("<qI", offset, len(old)) + old
    return body + struct.pack("<Q", fnv1a(body))


def write(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


day = 739000.0  # a day in 2024
appts = (appt(0, day, "Dentist") + appt(1, day + 0.5, "Lunch", "12:15 pm") +
         appt(2, day + 1721425, "Julian", "01:00 pm", "A") + appt(3, day - 3, "Old", status="X") +
         appt(4, float("nan"), "NaN") + appt(5, day, "Gone", status="D") +
         appt(6, day, "24h", "13:15 hrs"))
todos = (todo(0, day, "Today", "1") + todo(1, day - 5, "Open for days", "T") +
         todo(2, day - 1, "Done", "X") + todo(3, day + 1721425, "Julian", "4") +
         todo(4, 1e300, "Huge"))


def daylists(selected, offset, a, t):
    return struct.pack("<db", selected, offset) + struct.pack("<H", len(a)) + a + t


write("fuzz_daylists", "typical", daylists(day, 0, appts, todos))
write("fuzz_daylists", "partial-tails", daylists(day + 0.25, 1, appts + b"tail", todos + b"x"))
write("fuzz_daylists", "first-day", daylists(1.0, -1, appts, todos))
write("fuzz_daylists", "empty", daylists(day, 0, b"", b""))

records = appt(0, day, "First") + appt(1, day, "Second")
write("fuzz_rollback", "overwrite",
      struct.pack("<H", len(records)) + records + journal(len(records), [(329, appt(1, day, "Old"))]))
write("fuzz_rollback", "append",
      struct.pack("<H", len(records)) + records + journal(329, [(329, b"")]))
write("fuzz_rollback", "two-ranges",
      struct.pack("<H", len(records)) + records +
      journal(len(records), [(0, appt(0, day - 1, "A")), (329, appt(1, day - 2, "B"))]))
write("fuzz_rollback", "damaged", struct.pack("<H", len(records)) + records + b"DVXUNDO1" + b"\0" * 28)

write("fuzz_journal", "plain", b"Dear diary,\r\nthe first line.\r\n\r\nAnd another.")
write("fuzz_journal", "mixed-breaks", b"one\ntwo\rthree\r\nfour\n\r")
write("fuzz_journal", "zero-byte", b"before\0after")
write("fuzz_journal", "ansi", "caf\u00e9 \u20ac \u0153".encode("cp1252"))


def search(options, start, length, pattern, text):
    return struct.pack("<BHHB", options, start, length, len(pattern)) + pattern + text


write("fuzz_textsearch", "down", search(1, 0, 0, b"abc", b"abcabc"))
write("fuzz_textsearch", "up-whole", search(4, 13, 0, b"the", b"the other the"))
write("fuzz_textsearch", "case", search(3, 0, 0, b"JOURNAL", b"My Journal and JOURNAL"))
# The iCalendar seeds are copies of test fixtures (tests/data/ical/), put in by hand.

write("fuzz_textsearch", "accent", search(4, 4, 0, b"caf", "caf\u00e9".encode("cp1252")))


def multistatus(*hrefs):
    body = '<?xml version="1.0" encoding="utf-8"?><d:multistatus xmlns:d="DAV:">'
    for href in hrefs:
        body += ("<d:response><d:href>%s</d:href><d:propstat><d:prop><d:getetag>\"1\""
                 "</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
                 "</d:response>" % href)
    return (body + "<d:sync-token>t</d:sync-token></d:multistatus>").encode()


write("fuzz_davanswer", "members", multistatus("/alice/cal/", "/alice/cal/a.ics", "b.ics",
                                               "https://dav.example.com:8443/alice/cal/c.ics"))
write("fuzz_davanswer", "outside", multistatus("/alice/cal/../bob/x.ics", "/alice/cal/%2e%2e/y",
                                               "//other.example.com/alice/cal/z.ics",
                                               "http://dav.example.com:8443/alice/cal/w.ics"))
write("fuzz_davanswer", "relative-href", b"1/cal/hop.ics")
