#!/usr/bin/env python3
"""Draws the pictures of the program's commands.

Each picture is a short list of shapes on a 16 x 16 grid. The script writes every picture as an
SVG file (the drawing itself) and renders it to PNG files at 16 and 32 pixels, antialiased by
4 x 4 supersampling, with nothing but the standard library. The program loads the PNG files from
its resources, so the pictures look the same on every desktop; its own icon lies in app/. Names follow the freedesktop icon naming where a standard name exists; the
program's own commands carry the prefix "dayvex-".

Run it from this folder to write the files again: python3 make_icons.py
"""
import math
import struct
import zlib

# Colours (RGB).
INK = (40, 40, 40)
GREY = (110, 110, 110)
LIGHT = (235, 235, 235)
WHITE = (255, 255, 255)
RED = (200, 30, 30)
GREEN = (30, 140, 40)
BLUE = (30, 80, 190)
SKY = (90, 150, 230)
YELLOW = (250, 215, 60)
BROWN = (140, 80, 40)
ORANGE = (235, 130, 30)
PAPER = (250, 250, 245)


# --- shapes -------------------------------------------------------------------------------------
# A shape is ("poly", points, fill, stroke, width) with points in grid units; the helpers below
# build them. A fill or stroke of None is left out.

def poly(points, fill=None, stroke=None, width=1.0, closed=True):
    return ("poly", [tuple(p) for p in points], fill, stroke, width, closed)


def rect(x, y, w, h, fill=None, stroke=INK, width=1.0):
    return poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], fill, stroke, width)


def line(points, colour=INK, width=1.0):
    return poly(points, None, colour, width, closed=False)


def ellipse(cx, cy, rx, ry, fill=None, stroke=INK, width=1.0, steps=36):
    pts = [(cx + rx * math.cos(2 * math.pi * i / steps), cy + ry * math.sin(2 * math.pi * i / steps))
           for i in range(steps)]
    return poly(pts, fill, stroke, width)


def circle(cx, cy, r, fill=None, stroke=INK, width=1.0):
    return ellipse(cx, cy, r, r, fill, stroke, width)


def arc(cx, cy, r, start, end, colour=INK, width=1.0, steps=24):
    """An open arc from `start` to `end` degrees (0 = right, clockwise on screen)."""
    pts = [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
            cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
    return line(pts, colour, width)


def moved(shapes, dx, dy, scale=1.0):
    out = []
    for kind, pts, fill, stroke, width, closed in shapes:
        out.append((kind, [(x * scale + dx, y * scale + dy) for x, y in pts], fill, stroke,
                    width * max(scale, 0.6), closed))
    return out


# --- building blocks ----------------------------------------------------------------------------

def calendar_page(x=1.5, y=1.5, w=13, h=13, band=RED):
    """A calendar sheet: a coloured band with two rings above a grid of days."""
    shapes = [rect(x, y, w, h, PAPER, INK), rect(x, y, w, 3.5, band, INK)]
    for i in range(1, 3):
        gx = x + w * i / 3
        shapes.append(line([(gx, y + 3.5), (gx, y + h)], GREY, 0.6))
    for j in range(1, 3):
        gy = y + 3.5 + (h - 3.5) * j / 3
        shapes.append(line([(x, gy), (x + w, gy)], GREY, 0.6))
    shapes += [line([(x + 3, y - 1), (x + 3, y + 1.5)], INK, 1.2),
               line([(x + w - 3, y - 1), (x + w - 3, y + 1.5)], INK, 1.2)]
    return shapes


def checklist(x=2.5, y=1.5, w=11, h=13):
    """A to-do list: a sheet with three boxes, the first ticked, and their lines."""
    shapes = [rect(x, y, w, h, PAPER, INK)]
    for i in range(3):
        by = y + 2 + i * 3.6
        shapes.append(rect(x + 1.5, by, 2.4, 2.4, WHITE, INK, 0.8))
        shapes.append(line([(x + 5, by + 1.2), (x + w - 1.5, by + 1.2)], GREY, 1.0))
    shapes.append(line([(x + 1.8, y + 3.1), (x + 2.6, y + 4.0), (x + 4.4, y + 1.6)], GREEN, 1.1))
    return shapes


def plus(cx, cy, r=3.2):
    return [circle(cx, cy, r + 0.6, GREEN, WHITE, 0.8),
            line([(cx - r * 0.6, cy), (cx + r * 0.6, cy)], WHITE, 1.4),
            line([(cx, cy - r * 0.6), (cx, cy + r * 0.6)], WHITE, 1.4)]


def pencil(x, y, s=1.0):
    """A pencil from its tip at (x, y) up to the right."""
    body = [(0, 0), (1.2, -3), (7.5, -9.3), (9.3, -7.5), (3, -1.2)]
    return moved([poly(body, YELLOW, INK, 0.8),
                  poly([(0, 0), (1.2, -3), (3, -1.2)], (240, 200, 160), INK, 0.6),
                  line([(6.5, -8.3), (8.3, -6.5)], RED, 1.6)], x, y, s)


def cross(cx, cy, r=3.0, colour=RED, width=2.0):
    return [line([(cx - r, cy - r), (cx + r, cy + r)], colour, width),
            line([(cx - r, cy + r), (cx + r, cy - r)], colour, width)]


def check(cx, cy, r=3.5, colour=GREEN, width=2.0):
    return [line([(cx - r, cy), (cx - r * 0.3, cy + r * 0.75), (cx + r, cy - r * 0.8)], colour, width)]


def sticky_note(x, y, w=8, h=8):
    return [poly([(x, y), (x + w, y), (x + w, y + h - 2.5), (x + w - 2.5, y + h), (x, y + h)],
                 YELLOW, INK, 0.8),
            line([(x + 1.5, y + 2.2), (x + w - 1.5, y + 2.2)], BROWN, 0.8),
            line([(x + 1.5, y + 4.2), (x + w - 1.5, y + 4.2)], BROWN, 0.8)]


def printer(x=0.5, y=3.5, s=1.0, paper=None):
    """A printer; `paper` is drawn on the sheet that comes out of it."""
    shapes = [rect(3, 0, 9, 5, WHITE, INK, 0.8),
              rect(0.5, 4.5, 14, 6, (190, 190, 190), INK, 0.9),
              circle(12.3, 6.4, 0.6, GREEN, None),
              rect(3, 8.5, 9, 5, WHITE, INK, 0.8)]
    if paper == "lines":
        shapes += [line([(4.5, 10.3), (10.5, 10.3)], GREY, 0.7), line([(4.5, 12), (9, 12)], GREY, 0.7)]
    elif paper == "grid":
        shapes += [line([(3, 10.2), (12, 10.2)], RED, 1.0)]
        for gx in (6, 9):
            shapes.append(line([(gx, 10.2), (gx, 13.5)], GREY, 0.6))
        shapes.append(line([(3, 11.9), (12, 11.9)], GREY, 0.6))
    return moved(shapes, x, y, s)


def question_mark(cx, cy, s=1.0, colour=WHITE, width=1.6):
    shapes = [arc(0, -1.6, 2.0, 180, 400, colour, width),
              line([(1.5, -0.3), (0, 0.8), (0, 1.8)], colour, width),
              circle(0, 3.7, 0.45, colour, colour, 0.6)]
    return moved(shapes, cx, cy, s)


def magnifier(x, y, s=1.0):
    return moved([circle(0, 0, 3.0, (220, 235, 255), INK, 1.2),
                  line([(2.1, 2.1), (5, 5)], INK, 2.0)], x, y, s)


def clock_face(cx, cy, r):
    return [circle(cx, cy, r, WHITE, INK, 1.0),
            line([(cx, cy - r * 0.65), (cx, cy), (cx + r * 0.5, cy + r * 0.3)], INK, 1.0)]


def cylinder(x=2.5, y=2.5, w=11, h=11, colour=SKY):
    """A database drum."""
    ry = 1.8
    shapes = [poly([(x, y + ry)] + [(x + w / 2 - w / 2 * math.cos(math.pi * i / 12),
                                    y + h - ry + ry * math.sin(math.pi * i / 12)) for i in range(13)]
                   + [(x + w, y + ry)], colour, INK, 0.9),
              ellipse(x + w / 2, y + ry, w / 2, ry, (170, 205, 245), INK, 0.9),
              arc(x + w / 2, y + h / 2, w / 2, 0, 180, INK, 0.6)]
    return shapes


def arrow(points, colour, width=1.8, head=2.4):
    (x1, y1), (x2, y2) = points[-2], points[-1]
    a = math.atan2(y2 - y1, x2 - x1)
    left = (x2 - head * math.cos(a - 0.6), y2 - head * math.sin(a - 0.6))
    right = (x2 - head * math.cos(a + 0.6), y2 - head * math.sin(a + 0.6))
    return [line(points, colour, width), poly([left, (x2 + 0.6 * math.cos(a), y2 + 0.6 * math.sin(a)), right], colour, colour, 0.5)]


def gear(cx, cy, r=6.0, teeth=8, fill=(150, 150, 160)):
    pts = []
    for i in range(teeth * 2):
        rr = r if i % 2 == 0 else r * 0.72
        for k in (-0.28, 0.28):
            a = math.pi * (i + k) / teeth
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return [poly(pts, fill, INK, 0.8), circle(cx, cy, r * 0.32, WHITE, INK, 0.8)]


def book(x=2, y=1.5, w=11, h=13, cover=BLUE):
    return [rect(x + 1.5, y, w - 1.5, h, cover, INK, 0.9),
            rect(x, y + 0.8, 1.8, h - 0.8, tuple(max(0, c - 50) for c in cover), INK, 0.8),
            rect(x + 1.8, y + h - 2, w - 2.2, 1.3, PAPER, INK, 0.6)]


# --- the pictures -------------------------------------------------------------------------------

ICONS = {
    # Main window, File menu.
    "dayvex-backup": cylinder(1.5, 7, 13, 8.5) + arrow([(8, 0.3), (8, 6.8)], GREEN, 2.4, 3.6),
    "dayvex-restore": cylinder(1.5, 7, 13, 8.5) + arrow([(8, 7.3), (8, 0.8)], ORANGE, 2.4, 3.6),
    "dayvex-customize-toolbar": [rect(0.5, 3, 15, 6, LIGHT, INK, 0.9), rect(2, 4.5, 3, 3, SKY, INK, 0.6),
                                 rect(6.5, 4.5, 3, 3, GREEN, INK, 0.6)] + pencil(8.5, 15, 0.75),
    "document-page-setup": [rect(3.5, 0.5, 10, 14, PAPER, INK, 0.9),
                            rect(5.3, 2.3, 6.4, 10.4, None, SKY, 0.7)] + gear(4.5, 11.5, 3.6, 7),
    "application-exit": [rect(2, 1, 8, 14, BROWN, INK, 0.9), circle(8, 8.5, 0.7, YELLOW, None)]
                        + arrow([(9, 8), (15.2, 8)], RED, 2.0),
    # Options menu.
    "dayvex-today": calendar_page() + [circle(8, 10, 2.9, None, BLUE, 1.5), circle(8, 10, 1.0, BLUE, None)],
    "dayvex-journal": book(cover=BROWN) + pencil(7, 12.5, 0.8),
    "dayvex-display-all": [rect(4.5, 0.5, 11, 9, PAPER, INK, 0.8), rect(2.5, 3, 11, 9, PAPER, INK, 0.8),
                           rect(0.5, 5.5, 11, 10, PAPER, INK, 0.9)]
                          + [line([(2, 8 + 2 * i), (10, 8 + 2 * i)], GREY if i % 2 else BLUE, 1.0) for i in range(4)],
    "dayvex-print-calendar": printer(paper="grid"),
    "preferences-system": gear(8, 8, 7.2, 9),
    "system-search": [rect(1, 1, 10, 12, PAPER, INK, 0.8)]
                     + [line([(2.5, 3.5 + 2.2 * i), (9.5, 3.5 + 2.2 * i)], GREY, 0.9) for i in range(4)]
                     + magnifier(9.5, 9.5, 1.0),
    # Help menu.
    "help-contents": book(cover=BLUE) + question_mark(8.3, 6.5, 1.1),
    "dayvex-help-search": [circle(6, 6, 5.5, BLUE, INK, 0.8)] + question_mark(6, 5.5, 1.0) + magnifier(11, 11, 0.8),
    "help-faq": [poly([(1, 2), (15, 2), (15, 11), (7, 11), (3.5, 14.5), (4, 11), (1, 11)], (90, 170, 90), INK, 0.9)]
                + question_mark(8, 5.8, 1.0),
    "help-about": [circle(8, 8, 7, BLUE, INK, 0.9), circle(8, 4.3, 1.1, WHITE, None),
                   line([(8, 7), (8, 12.5)], WHITE, 2.2)],
    # Appointment list.
    "appointment-new": calendar_page() + plus(11.5, 11.5),
    "dayvex-appointment-edit": calendar_page() + pencil(5.5, 15, 0.9),
    "dayvex-appointment-delete": calendar_page() + cross(11, 11, 3.2),
    "dayvex-appointment-notes": calendar_page() + sticky_note(7.5, 7.5),
    "dayvex-appointment-print": moved(calendar_page(), 0, -1.2, 0.7) + printer(0.5, 5.5, 1.0, "lines"),
    "dayvex-appointment-done": calendar_page() + check(10.5, 10.5, 4.0),
    # To-do list.
    "dayvex-todo-new": checklist() + plus(11.5, 11.5),
    "dayvex-todo-edit": checklist() + pencil(5.5, 15, 0.9),
    "dayvex-todo-delete": checklist() + cross(11, 11, 3.2),
    "dayvex-todo-notes": checklist() + sticky_note(7.5, 7.5),
    "dayvex-todo-print": moved(checklist(), 1.5, -1.2, 0.7) + printer(0.5, 5.5, 1.0, "lines"),
    "dayvex-todo-done": checklist() + [circle(11, 11, 4.3, WHITE, GREEN, 1.2)] + check(11, 11, 2.6, GREEN, 1.8),
    # Item editors.
    "dayvex-stamp": [rect(1.5, 1.5, 10, 13, PAPER, INK, 0.9),
                     line([(3, 4.5), (9, 4.5)], GREY), line([(3, 7), (7, 7)], GREY)] + clock_face(10.5, 10.5, 4.6),
    "dayvex-cancel-edit": [circle(8, 8, 7, RED, INK, 0.9)] + cross(8, 8, 3.0, WHITE, 2.0),
    "document-save": [poly([(1, 1), (13, 1), (15, 3), (15, 15), (1, 15)], BLUE, INK, 0.9),
                      rect(3.5, 1, 8, 5, WHITE, INK, 0.7), rect(8.5, 1.8, 1.8, 3, BLUE, None),
                      rect(3, 9, 10, 6, LIGHT, INK, 0.7)],
}

# --- output -------------------------------------------------------------------------------------

def svg(shapes):
    def colour(c):
        return "none" if c is None else "#%02x%02x%02x" % c
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">']
    for _, pts, fill, stroke, width, closed in shapes:
        d = " ".join("%s%.2f %.2f" % ("M" if i == 0 else "L", x, y) for i, (x, y) in enumerate(pts))
        if closed:
            d += " Z"
        out.append('  <path d="%s" fill="%s" stroke="%s" stroke-width="%.2f" '
                   'stroke-linejoin="round" stroke-linecap="round"/>'
                   % (d, colour(fill if closed else None), colour(stroke), width))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def inside(pts, x, y):
    """Even-odd test of a point against a closed polygon."""
    hit = False
    n = len(pts)
    for i in range(n):
        (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def near_segment(px, py, a, b, half):
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / length))
    qx, qy = x1 + t * dx - px, y1 + t * dy - py
    return qx * qx + qy * qy <= half * half


def render(shapes, size, samples=4):
    scale = size / 16.0
    pixels = [[(0.0, 0.0, 0.0, 0.0) for _ in range(size)] for _ in range(size)]

    def paint(x, y, colour, cover):
        r, g, b, a = pixels[y][x]
        # Source-over with premultiplied accumulation.
        na = cover + a * (1 - cover)
        if na <= 0:
            return
        nr = (colour[0] * cover + r * a * (1 - cover)) / na
        ng = (colour[1] * cover + g * a * (1 - cover)) / na
        nb = (colour[2] * cover + b * a * (1 - cover)) / na
        pixels[y][x] = (nr, ng, nb, na)

    offsets = [((i + 0.5) / samples, (j + 0.5) / samples) for i in range(samples) for j in range(samples)]
    for _, pts, fill, stroke, width, closed in shapes:
        spts = [(x * scale, y * scale) for x, y in pts]
        xs = [p[0] for p in spts]
        ys = [p[1] for p in spts]
        pad = width * scale
        x0, x1 = max(0, int(min(xs) - pad)), min(size - 1, int(max(xs) + pad) + 1)
        y0, y1 = max(0, int(min(ys) - pad)), min(size - 1, int(max(ys) + pad) + 1)
        segments = list(zip(spts, spts[1:] + (spts[:1] if closed else [])))
        half = max(width * scale, 0.8) / 2
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if fill is not None and closed:
                    cover = sum(inside(spts, x + ox, y + oy) for ox, oy in offsets) / len(offsets)
                    if cover:
                        paint(x, y, fill, cover)
                if stroke is not None:
                    cover = sum(any(near_segment(x + ox, y + oy, a, b, half) for a, b in segments)
                                for ox, oy in offsets) / len(offsets)
                    if cover:
                        paint(x, y, stroke, cover)
    return pixels


def png(pixels):
    size = len(pixels)
    raw = b""
    for row in pixels:
        raw += b"\0" + b"".join(bytes((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
                               for r, g, b, a in row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write(name, shapes, sizes):
    with open(name + ".svg", "w") as f:
        f.write(svg(shapes))
    for size in sizes:
        with open("%s-%d.png" % (name, size), "wb") as f:
            f.write(png(render(shapes, size)))


if __name__ == "__main__":
    for name, shapes in ICONS.items():
        write(name, shapes, (16, 32))
