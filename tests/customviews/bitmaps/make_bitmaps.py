#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the test layout's bitmaps (plain colour fields, so that a test can
# tell frames apart by their pixels) into this folder:
#   python3 make_bitmaps.py
import os
import struct
import zlib


def write_png(name, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".png"), "wb") as f:
        f.write(png)


# A knob film strip: 16 frames of 32 x 32, each its own colour.
write_png("ProbeKnob", 32, 32 * 16, lambda x, y: (16 * (y // 32), 80, 240 - 14 * (y // 32), 255))
# A button: off frame dark grey above the on frame yellow, 24 x 24 each.
write_png("ProbeButton", 24, 48, lambda x, y: (60, 60, 60, 255) if y < 24 else (240, 220, 40, 255))
# Slider track and handle.
write_png("ProbeTrack", 20, 120, lambda x, y: (180, 180, 180, 255))
write_png("ProbeHandle", 20, 12, lambda x, y: (20, 40, 160, 255))
# LED meter, lit and unlit.
write_png("ProbeLedOn", 16, 100, lambda x, y: (40, 220, 60, 255))
write_png("ProbeLedOff", 16, 100, lambda x, y: (20, 60, 20, 255))
# A needle strip: 10 frames of 60 x 30, the needle a black line moving right.
write_png("ProbeNeedle", 60, 300,
          lambda x, y: (0, 0, 0, 255) if abs(x - (5 + 5 * (y // 30))) <= 1 else (230, 230, 210, 255))
