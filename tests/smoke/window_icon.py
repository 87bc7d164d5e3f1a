"""Writes the largest image of an X11 window's icon (_NET_WM_ICON, as xprop
reads it) to a PNG file and prints its size, WIDTHxHEIGHT.
    python3 tests/smoke/window_icon.py WINDOW_ID OUTPUT.png
"""
import struct
import subprocess
import sys
import zlib


def images(words):
    at = 0
    while at + 1 < len(words):
        width, height = words[at], words[at + 1]
        yield width, height, words[at + 2:at + 2 + width * height]
        at += 2 + width * height


def png(width, height, argb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(
        b"\0" + b"".join(struct.pack("BBBB", (p >> 16) & 255, (p >> 8) & 255, p & 255, (p >> 24) & 255)
                         for p in argb[row * width:(row + 1) * width])
        for row in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def main():
    window, output = sys.argv[1], sys.argv[2]
    text = subprocess.run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
                          capture_output=True, text=True, check=True).stdout
    if "=" not in text:
        sys.exit("window_icon: the window has no icon")
    words = [int(word) for word in text.split("=", 1)[1].replace("\n", "").split(",")]
    width, height, argb = max(images(words), key=lambda image: image[0] * image[1])
    with open(output, "wb") as out:
        out.write(png(width, height, argb))
    print(f"{width}x{height}")


main()
