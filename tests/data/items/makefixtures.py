#!/usr/bin/env python3
"""Writes the small data files the item tests start from.

The records follow the documented layouts (little-endian):
  appointment, 329 bytes: 0 RecNo int16 | 2 date double | 10 title [1+50] | 61 notes [1+255]
                          | 317 time [1+9] | 327 status [1+1]
  to-do item, 319 bytes:  0 RecNo int16 | 2 status [1+1] | 4 date double | 12 title [1+50]
                          | 63 notes [1+255]
Dates count days with 1 January 0001 as day 1. A date above the selected date by more than a
million days is a Julian day number, 1721425 days ahead.

The bytes behind each text are not zero but what an earlier, longer text left there, so a
test sees whether a command keeps them.
"""
import struct

JULIAN = 1721425.0
MAR_9, MAR_15, MAR_16 = 738954.0, 738960.0, 738961.0


def field(text, capacity, leftover=b""):
    data = text.encode("cp1252")
    rest = (leftover + b"\0" * capacity)[len(data):capacity]
    return bytes([len(data)]) + data + rest


def appt(rec, date, title, notes, time, status, leftover=b""):
    r = struct.pack("<hd", rec, date) + field(title, 50, leftover) + field(notes, 255)
    r += field(time, 9) + field(status, 1)
    assert len(r) == 329
    return r


def todo(rec, status, date, title, notes, leftover=b""):
    r = struct.pack("<h", rec) + field(status, 1) + struct.pack("<d", date)
    r += field(title, 50, leftover) + field(notes, 255)
    assert len(r) == 319
    return r


with open("ApptList.dat", "wb") as f:
    f.write(appt(0, MAR_15, "Dentist", "Bring card", "09:30 am", "A", b"Dentist appointment at ten"))
    f.write(appt(1, MAR_16 + JULIAN, "Lunch with Ann", "", "12:00 pm", "A"))
    f.write(appt(2, MAR_15, "Old meeting", "Minutes", "02:00 pm", "X"))

with open("ToDoList.dat", "wb") as f:
    f.write(todo(0, "1", MAR_9, "Call bank", "About the card", b"Call bank manager tomorrow"))
    f.write(todo(1, "3", MAR_16 + JULIAN, "Buy stamps", ""))
