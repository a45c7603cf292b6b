#!/usr/bin/env python3
"""Writes the firmware image that simulated units are served at start-up.

    simulated_image.py OUTPUT

The unit start-up reads an image's identification text through the 32-bit little-endian
address at file offset 8 (the image is based at 0x3E00000) and sends the whole file unchanged.
This image's text is "Demo Application", the text a simulated unit reports, which also marks
the file as the simulated unit's own: a real unit is never sent it.

An operator's own image at OUTPUT (any file whose identification text is another) is kept: a
real unit's image replaces the generated one and the build never writes over it. The bytes
depend on nothing but this file, so every run writes the same image.
"""

import os
import struct
import sys

IMAGE_BASE = 0x3E00000
TEXT_OFFSET = 0x40
TEXT_SIZE = 32
IMAGE_SIZE = 4096
SIMULATED_TEXT = b"Demo Application"


def image_bytes():
    data = bytearray(IMAGE_SIZE)
    data[0:8] = b"DVLSIM\x00\x00"
    struct.pack_into("<I", data, 8, IMAGE_BASE + TEXT_OFFSET)
    struct.pack_into("<I", data, 12, IMAGE_SIZE)
    data[TEXT_OFFSET:TEXT_OFFSET + TEXT_SIZE] = SIMULATED_TEXT.ljust(TEXT_SIZE, b"\x00")
    # A fixed filler, so that the CRC over the whole file covers more than zeros.
    for i in range(TEXT_OFFSET + TEXT_SIZE, IMAGE_SIZE):
        data[i] = (i * 13 + (i >> 8)) & 0xFF
    return bytes(data)


def identification_text(data):
    if len(data) < 12:
        return None
    at = struct.unpack_from("<I", data, 8)[0] - IMAGE_BASE
    if at < 0 or at + TEXT_SIZE > len(data):
        return None
    return data[at:at + TEXT_SIZE].split(b"\x00", 1)[0]


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: simulated_image.py OUTPUT\n")
        return 2
    output = argv[1]
    wanted = image_bytes()
    if os.path.exists(output):
        with open(output, "rb") as existing:
            present = existing.read()
        if present == wanted:
            os.utime(output)  # up to date for the build
            return 0
        if identification_text(present) != SIMULATED_TEXT:
            return 0  # the operator's own image stays
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    temporary = output + ".new"
    with open(temporary, "wb") as out:
        out.write(wanted)
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
