#!/usr/bin/env python3
"""Draws the program's small icons at their own size and at double size.

ICON1..ICON3 are the main tool bar's 32 x 32 tiles in the style of ICON0;
DB1..DB3 are the trace window's 16 x 16 tool bar pictures. Each drawing is
geometry in units of its normal size, so the same shapes give the NAME.png
and the NAME@2x.png that a window at scale 2 shows.

Pure Python (zlib only), anti-aliased by drawing at four times the size and
averaging. Run from anywhere: python3 app/resources/make_icons.py
"""
import math
import os
import struct
import zlib

# Samples per pixel along each axis.
SCALE = 4
TRANSPARENT = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)

# The trace window's palette.
INK = (43, 58, 85, 255)
PAPER = (250, 250, 245, 255)
BLUE = (47, 125, 216, 255)
PIN = (216, 58, 47, 255)
METAL = (154, 163, 173, 255)
BOARD = (192, 138, 74, 255)


# --- The tool bar tiles: 32 units across -------------------------------------------------

TILE = 32


def inside_rounded_square(u, v, margin, radius):
    lo, hi = margin, TILE - margin
    if u < lo or u >= hi or v < lo or v >= hi:
        return False
    cu = min(max(u, lo + radius), hi - radius)
    cv = min(max(v, lo + radius), hi - radius)
    return (u - cu) ** 2 + (v - cv) ** 2 <= radius ** 2


def plus(u, v):
    c, arm, half = TILE / 2, 9, 2.25
    return (abs(u - c) <= half and abs(v - c) <= arm) or (abs(v - c) <= half and abs(u - c) <= arm)


def lines(u, v):
    rows = (10, 15.5, 21)
    return 7.5 <= u <= 24.5 and any(abs(v - r) <= 1.5 for r in rows)


def ring(u, v):
    d = math.hypot(u - TILE / 2, v - TILE / 2)
    return 5.5 <= d <= 9 or d <= 2


def tile(top, bottom, mark):
    def paint(u, v, down):
        if not inside_rounded_square(u, v, 1, 5):
            return TRANSPARENT
        if mark(u, v):
            return WHITE
        return tuple(round(a + (b - a) * down) for a, b in zip(top, bottom)) + (255,)

    return paint


# --- The trace window's pictures: 16 units across, shapes painted in order ---------------

PICTURE = 16


def box(left, top, right, bottom):
    return lambda u, v: left <= u < right and top <= v < bottom


def disc(cu, cv, radius):
    return lambda u, v: (u - cu) ** 2 + (v - cv) ** 2 <= radius ** 2


def layers(*shapes):
    def paint(u, v, down):
        colour = TRANSPARENT
        for inside, fill in shapes:
            if inside(u, v):
                colour = fill
        return colour

    return paint


def text_lines(left, first, widths, fill):
    # One unit high, a unit of paper between them.
    return [(box(left, first + 2 * i, left + w, first + 2 * i + 1), fill) for i, w in enumerate(widths)]


# A window pinned on top: its frame and title bar, a pin's needle stuck in the
# frame's top right below the pin's round head.
popup_window = layers(
    (box(1, 5, 14, 15), INK),
    (box(2, 6, 13, 14), PAPER),
    (box(2, 6, 13, 8), BLUE),
    (disc(11.5, 3.5, 2.9), INK),
    (disc(11.5, 3.5, 2), PIN),
    (box(10.9, 5.2, 12.1, 9.6), INK),
)

# A page of text.
log_page = layers(
    (box(3, 1, 14, 16), INK),
    (box(4, 2, 13, 15), PAPER),
    *text_lines(5, 4, (6, 4, 6, 4, 6), BLUE),
)

# A page of text on a clipboard under its clip.
clipboard = layers(
    (box(2, 2, 14, 16), INK),
    (box(3, 3, 13, 15), BOARD),
    (box(4, 4, 12, 14), INK),
    (box(5, 5, 11, 13), PAPER),
    *text_lines(5, 6, (5, 5, 5), BLUE),
    (box(5, 1, 11, 4), INK),
    (box(6, 2, 10, 3), METAL),
)


# name -> (units across, drawing, the normal size is written too)
ICONS = {
    "ICON1": (TILE, tile((92, 196, 92), (38, 132, 52), plus), True),
    "ICON2": (TILE, tile((250, 176, 70), (214, 110, 26), lines), True),
    "ICON3": (TILE, tile((176, 120, 226), (112, 58, 170), ring), True),
    # The committed 16-pixel DB1 stays: its pin head is smoothed more finely
    # than four samples a pixel can, so only the double size comes from here.
    "DB1": (PICTURE, popup_window, False),
    "DB2": (PICTURE, log_page, True),
    "DB3": (PICTURE, clipboard, True),
}


def render(size, units, paint):
    """The drawing at size x size pixels; paint(u, v, down) gives the colour of a
    sample at (u, v) in drawing units and down, how far down the sample rows it is."""
    samples = size * SCALE
    step = units / samples
    big = []
    for j in range(samples):
        v, down = (j + 0.5) * step, j / samples
        big.append([paint((i + 0.5) * step, v, down) for i in range(samples)])
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            block = [big[y * SCALE + j][x * SCALE + i] for j in range(SCALE) for i in range(SCALE)]
            alpha = sum(p[3] for p in block)
            if alpha == 0:
                row.append(TRANSPARENT)
                continue
            colour = [round(sum(p[k] * p[3] for p in block) / alpha) for k in range(3)]
            row.append(tuple(colour) + (round(alpha / len(block)),))
        pixels.append(row)
    return pixels


def png(pixels):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def write(path, pixels):
    with open(path, "wb") as out:
        out.write(png(pixels))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (units, paint, normal) in ICONS.items():
        if normal:
            write(os.path.join(here, name + ".png"), render(units, units, paint))
        write(os.path.join(here, name + "@2x.png"), render(2 * units, units, paint))


if __name__ == "__main__":
    main()
