#!/usr/bin/python3
"""Writes the pipe pieces of the unit's manual-control schematic (resources/images/1020- to
1056-*.png): black two-pixel lines on white, one 8-pixel cell high, frames side by side. Pipes
run through the middle of their cell: vertical ones at x 7-8 of a 16-pixel piece (or of the
right edge of an 8-pixel one), horizontal ones at y 3-4."""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "images")


def png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 0, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def frame(w, marks):
    px = [[255] * w for _ in range(8)]
    for (x, y) in marks:
        if 0 <= x < w and 0 <= y < 8:
            px[y][x] = 0
    return px


def hline(x0, x1, ys=(3, 4)):
    return [(x, y) for x in range(x0, x1) for y in ys]


def vline(y0, y1, xs=(7, 8)):
    return [(x, y) for x in xs for y in range(y0, y1)]


def strip(frames):
    w = len(frames[0][0])
    rows = []
    for y in range(8):
        row = []
        for f in frames:
            row += f[y]
        rows.append(row)
    return len(frames) * w, rows


PIECES = {
    "1030-PipeVertical": [frame(16, vline(0, 8))],
    "1031-PipeSlash": [frame(8, [(7 - y, y) for y in range(8)] + [(8 - y, y) for y in range(8)])],
    "1032-PipeHorizontal": [frame(8, hline(0, 8))],
    "1033-PipeBackslash": [frame(8, [(y, y) for y in range(8)] + [(y - 1, y) for y in range(8)])],
    "1034-PipeDouble": [frame(8, hline(0, 8, (1, 2)) + hline(0, 8, (5, 6)))],
    # A vertical pipe crossing a horizontal one without joining it.
    "1037-PipeCrossing": [frame(16, hline(0, 4) + hline(12, 16) + vline(0, 8) + [(4, 2), (5, 1), (10, 1), (11, 2)])],
    "1035-PipeLow": [frame(8, hline(0, 8, (6, 7)))],
    # Tees: r, l, u, d (the branch's side).
    "1036-PipeTee": [frame(16, vline(0, 8) + hline(7, 16)), frame(16, vline(0, 8) + hline(0, 9)),
                     frame(16, hline(0, 16) + vline(0, 5)), frame(16, hline(0, 16) + vline(3, 8))],
    # Corners down to the right, down to the left.
    "1020-PipeCornerDown": [frame(16, hline(7, 16) + vline(3, 8)), frame(16, hline(0, 9) + vline(3, 8))],
    # Corners up to the right, up to the left.
    "1021-PipeCornerUp": [frame(16, hline(7, 16) + vline(0, 5)), frame(16, hline(0, 9) + vline(0, 5))],
    "1050-PipeJoint": [frame(8, hline(0, 8) + vline(1, 7, (3, 4)))],
    "1023-PipeEnd": [frame(8, hline(0, 5) + vline(1, 7, (5, 6)))],
    "1054-PipeDot": [frame(8, [(x, y) for x in (3, 4) for y in (3, 4)])],
    "1055-PipeStar": [frame(8, hline(1, 7) + vline(1, 7, (3, 4)))],
    "1056-PipeBracket": [frame(8, vline(0, 8, (2, 3)) + hline(2, 8, (0,)) + hline(2, 8, (7,)))],
    # An optional line: dashed, at the right edge of its cell.
    "1052-PipeDashed": [frame(8, [(x, y) for x in (7,) for y in (0, 1, 4, 5)])],
}

for name, frames in PIECES.items():
    w, rows = strip(frames)
    png(os.path.join(OUT, name + ".png"), w, 8, rows)
