#!/usr/bin/env python3
"""Draws the tool bar icons ICON1..ICON3: 32 x 32 tiles in the style of ICON0.

Pure Python (zlib only), anti-aliased by drawing at four times the size and
averaging. Run from anywhere: python3 app/resources/make_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 32
SCALE = 4
BIG = SIZE * SCALE


def inside_rounded_square(x, y, margin, radius):
    lo, hi = margin, BIG - margin
    if x < lo or x >= hi or y < lo or y >= hi:
        return False
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def tile_colour(y, top, bottom):
    t = y / BIG
    return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))


def plus(x, y):
    c, arm, half = BIG / 2, 36, 9
    return (abs(x - c) <= half and abs(y - c) <= arm) or (abs(y - c) <= half and abs(x - c) <= arm)


def lines(x, y):
    rows = (40, 62, 84)
    return 30 <= x <= 98 and any(abs(y - r) <= 6 for r in rows)


def ring(x, y):
    d = math.hypot(x - BIG / 2, y - BIG / 2)
    return 22 <= d <= 36 or d <= 8


ICONS = {
    "ICON1": ((92, 196, 92), (38, 132, 52), plus),
    "ICON2": ((250, 176, 70), (214, 110, 26), lines),
    "ICON3": ((176, 120, 226), (112, 58, 170), ring),
}


def render(top, bottom, mark):
    big = []
    for y in range(BIG):
        row = []
        for x in range(BIG):
            if not inside_rounded_square(x + 0.5, y + 0.5, 4, 20):
                row.append((0, 0, 0, 0))
            elif mark(x + 0.5, y + 0.5):
                row.append((255, 255, 255, 255))
            else:
                row.append(tile_colour(y, top, bottom) + (255,))
        big.append(row)
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            block = [big[y * SCALE + j][x * SCALE + i] for j in range(SCALE) for i in range(SCALE)]
            alpha = sum(p[3] for p in block)
            if alpha == 0:
                row.append((0, 0, 0, 0))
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

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (top, bottom, mark) in ICONS.items():
        with open(os.path.join(here, name + ".png"), "wb") as out:
            out.write(png(render(top, bottom, mark)))


if __name__ == "__main__":
    main()
