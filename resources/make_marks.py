#!/usr/bin/env python3
"""Draws alarm.bmp and bulb.bmp, the 16 x 16 day-mark bitmaps.

The calendar combines a mark with the cell colour by AND, so white stands for "let the cell
show through"; black outlines keep both pictures readable on a white and on a blue cell.
Run it from this folder to write the two files again.
"""
import struct

ALARM = [
    "................",
    "..KK........KK..",
    ".KRRK.KKKK.KRRK.",
    ".KRRKKRRRRKKRRK.",
    "..KKRRWWWWRRKK..",
    "...KRWWWKWWWRK..",
    "..KRWWWWKWWWWRK.",
    "..KRWWWWKWWWWRK.",
    "..KRWWWWKKKWWRK.",
    "..KRWWWWWWWWWRK.",
    "..KRWWWWWWWWWRK.",
    "...KRWWWWWWWRK..",
    "....KRRRRRRRK...",
    "...KKKKKKKKKKK..",
    "...KK.......KK..",
    "................",
]
BULB = [
    "......KKKK......",
    "....KKYYYYKK....",
    "...KYYWWYYYYK...",
    "..KYYWWYYYYYYK..",
    "..KYWWYYYYYYYK..",
    "..KYYYYYYYYYYK..",
    "..KYYYYYYYYYYK..",
    "...KYYYYYYYYK...",
    "....KYYYYYYK....",
    ".....KYYYYK.....",
    ".....KGGGGK.....",
    ".....KKKKKK.....",
    ".....KGGGGK.....",
    ".....KKKKKK.....",
    "......KGGK......",
    ".......KK.......",
]
COLOURS = {
    ".": (255, 255, 255),
    "W": (255, 255, 255),
    "K": (0, 0, 0),
    "R": (220, 30, 30),
    "Y": (255, 220, 0),
    "G": (128, 128, 128),
}


def write_bmp(name, rows):
    width, height = 16, 16
    stride = width * 3  # 48 bytes: already a multiple of 4
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        for ch in row:
            r, g, b = COLOURS[ch]
            pixels += bytes((b, g, r))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(name, "wb") as f:
        f.write(header + info + pixels)
    assert stride * height == len(pixels)


write_bmp("alarm.bmp", ALARM)
write_bmp("bulb.bmp", BULB)
