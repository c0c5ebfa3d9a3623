#!/usr/bin/env python3
"""Draws the six default glyphs of the calendar's control-bar buttons.

Each glyph is 17 x 15 pixels in 16 colours: a figure on a silver background, the triangles and
letters in black, the cross red and the check mark green. Run it from this folder to write the
files again.
"""
import struct

# The standard 16-colour palette; the letters below pick from it.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (128, 128, 128), (192, 192, 192), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
INDEX = {".": 8, "K": 0, "R": 9, "G": 2}
WIDTH, HEIGHT = 17, 15

LEFT_TRIANGLE = ["....K", "...KK", "..KKK", ".KKKK", "KKKKK", ".KKKK", "..KKK", "...KK", "....K"]
RIGHT_TRIANGLE = [row[::-1] for row in LEFT_TRIANGLE]
LETTER_M = ["KK...KK", "KKK.KKK", "KKKKKKK", "KK.K.KK", "KK...KK", "KK...KK", "KK...KK",
            "KK...KK", "KK...KK"]
LETTER_Y = ["KK...KK", "KK...KK", ".KK.KK.", ".KK.KK.", "..KKK..", "..KKK..", "..KKK..",
            "..KKK..", "..KKK.."]


def blank():
    return [["."] * WIDTH for _ in range(HEIGHT)]


def stamp(canvas, figure, left, top):
    for y, row in enumerate(figure):
        for x, ch in enumerate(row):
            if ch != ".":
                canvas[top + y][left + x] = ch


def arrow_glyph(letter, triangle_first):
    canvas = blank()
    if triangle_first:
        stamp(canvas, LEFT_TRIANGLE, 2, 3)
        stamp(canvas, letter, 9, 3)
    else:
        stamp(canvas, letter, 1, 3)
        stamp(canvas, RIGHT_TRIANGLE, 10, 3)
    return canvas


def cross():
    canvas = blank()
    for i in range(12):
        for dx in (0, 1):
            canvas[1 + i][2 + i + dx] = "R"
            canvas[1 + i][14 - i - dx] = "R"
    return canvas


def check_mark():
    canvas = blank()
    points = [(2, 7), (3, 8), (4, 9), (5, 10), (6, 11)]  # the short stroke, down to the tip
    points += [(6 + i, 11 - i) for i in range(1, 9)]  # the long stroke, up to the right
    for x, y in points:
        for dy in (0, 1, 2):
            canvas[y - 1 + dy][x] = "G"
    return canvas


def write_bmp(name, canvas):
    stride = ((WIDTH * 4 + 31) // 32) * 4
    pixels = bytearray()
    for row in reversed(canvas):  # bottom-up
        line = bytearray(stride)
        for x, ch in enumerate(row):
            value = INDEX[ch]
            if x % 2 == 0:
                line[x // 2] |= value << 4
            else:
                line[x // 2] |= value
        pixels += line
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 4, 0, len(pixels), 2835, 2835,
                       16, 16)
    with open(name, "wb") as f:
        f.write(header + info + palette + pixels)


write_bmp("LY.bmp", arrow_glyph(LETTER_Y, True))
write_bmp("LM.bmp", arrow_glyph(LETTER_M, True))
write_bmp("NM.bmp", arrow_glyph(LETTER_M, False))
write_bmp("NY.bmp", arrow_glyph(LETTER_Y, False))
write_bmp("CANCEL.bmp", cross())
write_bmp("OK.bmp", check_mark())
