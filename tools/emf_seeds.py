#!/usr/bin/python3
"""Writes hand-built enhanced metafiles from the published record layouts as seeds of the
metafile player's fuzz target (platform/ui/fuzz/corpus)."""
import os
import struct


def record(kind, body):
    return struct.pack("<II", kind, 8 + len(body)) + body


def header(bounds, records_size, handles, count):
    # bounds, frame (0.01 mm), signature, version, bytes, records, handles, reserved,
    # description count and offset, palette entries, device size (px), device size (mm)
    l, t, r, b = bounds
    frame = (l * 2540 // 96, t * 2540 // 96, r * 2540 // 96, b * 2540 // 96)
    body = struct.pack("<4i4iIIIIHHIIIiiii", *bounds, *frame, 0x464D4520, 0x10000, 88 + records_size, count,
                       handles, 0, 0, 0, 0, 1024, 768, 271, 203)
    return record(1, body)


def emf(bounds, records, handles):
    data = b"".join(records)
    return header(bounds, len(data), handles, len(records) + 1) + data


def dib(width, height, colours):
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, 0, 2835, 2835, 0, 0)
    row = b"".join(bytes(colours[(x // 4) % len(colours)]) for x in range(width))
    row += b"\0" * ((4 - len(row) % 4) % 4)
    return info, row * height


def stretch(x, y, w, h, info, bits, sw, sh):
    off_bmi = 80
    off_bits = off_bmi + len(info)
    body = struct.pack("<4iiiiiiiIIIIIIii", x, y, x + w, y + h, x, y, 0, 0, sw, sh, off_bmi, len(info), off_bits, len(bits),
                       0, 0x00CC0020, w, h)
    return record(81, body + info + bits)


def main():
    folder = os.path.join(os.path.dirname(__file__), "..", "platform", "ui", "fuzz", "corpus")
    os.makedirs(folder, exist_ok=True)
    eof = record(14, struct.pack("<III", 0, 16, 20))
    brush = record(39, struct.pack("<IIII", 1, 0, 0x0000C000, 0))
    pen = record(38, struct.pack("<IIiiI", 2, 0, 3, 0, 0x000000FF))
    shapes = emf((0, 0, 99, 49), [brush, record(37, struct.pack("<I", 1)), pen, record(37, struct.pack("<I", 2)),
                                  record(43, struct.pack("<4i", 0, 0, 99, 49)),
                                  record(42, struct.pack("<4i", 10, 10, 40, 40)),
                                  record(86, struct.pack("<4iI", 50, 5, 90, 45, 3) + struct.pack("<6h", 50, 45, 70, 5, 90, 45)),
                                  record(87, struct.pack("<4iI", 0, 0, 99, 49, 2) + struct.pack("<4h", 0, 49, 99, 0)), eof], 3)
    info, bits = dib(8, 4, [(255, 0, 0), (0, 0, 255)])
    picture = emf((0, 0, 31, 15), [stretch(0, 0, 32, 16, info, bits, 8, 4), eof], 1)
    mapping = emf((0, 0, 199, 99), [record(17, struct.pack("<I", 8)), record(9, struct.pack("<ii", 1000, 500)),
                                    record(11, struct.pack("<ii", 200, 100)), record(37, struct.pack("<I", 0x80000004)),
                                    record(91, struct.pack("<4iII", 0, 0, 999, 499, 2, 6) + struct.pack("<II", 3, 3)
                                           + struct.pack("<12h", 0, 0, 500, 0, 0, 500, 999, 499, 500, 499, 999, 0)), eof], 1)
    for name, data in (("shapes.emf", shapes), ("picture.emf", picture), ("mapping.emf", mapping)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
