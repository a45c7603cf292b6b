#!/usr/bin/env python3
"""Lists what a container file holds, read from the bytes alone: the 32-byte header, the
directory's section ids, and the attributes of section 100 (the group form).

  tools/subset_file.py FILE             one line per section id, then "attr <id> <text>" lines
  tools/subset_file.py FILE --json      the same as one JSON object

The tests use it to check the program's files without the program's own reader.
"""
import json
import struct
import sys

MAGICS = (b"^vVHT##&&FS\x00", b"C++ IS GOOD\x00")
DIRECTORY_ID = 101
ATTRIBUTES_ID = 100
SECTION_HEADER = 18


class FormatError(Exception):
    pass


def read_text(data, pos):
    """A tagged text: 0xE0, u16 version, u32 byte length, UTF-16 with its terminator."""
    if data[pos] != 0xE0:
        raise FormatError("text without its tag at %d" % pos)
    (length,) = struct.unpack_from("<I", data, pos + 3)
    pos += 7
    if length == 0:
        return "", pos
    raw = data[pos:pos + length]
    if len(raw) != length:
        raise FormatError("text runs past the file")
    return raw[:-2].decode("utf-16-le"), pos + length


def section_at(data, position, size, expected_id, streamed):
    """The data of a section after its 18-byte header, checked against the directory."""
    header = data[position:position + SECTION_HEADER]
    if len(header) != SECTION_HEADER:
        raise FormatError("section %d past the end" % expected_id)
    binary_id, stored_size = struct.unpack_from("<HI", header, 12)
    if binary_id != expected_id:
        raise FormatError("section header says %d, directory %d" % (binary_id, expected_id))
    data_size = size - SECTION_HEADER if streamed else size
    if not streamed and stored_size != size:
        raise FormatError("section %d size %d, directory %d" % (expected_id, stored_size, size))
    start = position + SECTION_HEADER
    return data[start:start + data_size]


def parse(data):
    if len(data) < 32 or data[:12] not in MAGICS:
        raise FormatError("not a container file")
    major = data[12:14]
    dir_position, dir_size = struct.unpack_from("<II", data, 24)
    directory = section_at(data, dir_position, dir_size, DIRECTORY_ID, False)
    version = directory[0]
    (count,) = struct.unpack_from("<H", directory, 1)
    capacity = 1410 if version >= 2 else 60
    if count > capacity:
        raise FormatError("directory count %d" % count)
    entries = {}
    for k in range(count):
        section_id, position, size = struct.unpack_from("<HII", directory, 3 + 10 * k)
        if section_id:
            entries[section_id] = (position, size)
    attributes = {}
    if ATTRIBUTES_ID in entries:
        position, size = entries[ATTRIBUTES_ID]
        body = section_at(data, position, size, ATTRIBUTES_ID, False)
        if body[0] >= 2 and struct.unpack_from("<H", body, 1)[0] == 0xFFFF:
            # Marker, then the table: version byte, u16 count, u16 0, the default element.
            (n,) = struct.unpack_from("<H", body, 4)
            pos = 8
            pos += 2
            _, pos = read_text(body, pos)
            for _ in range(n):
                (attr_id,) = struct.unpack_from("<h", body, pos)
                text, pos = read_text(body, pos + 2)
                attributes.setdefault(attr_id, text)
    return {"major": major.decode("ascii", "replace"), "sections": sorted(entries), "attributes": attributes}


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1], "rb") as f:
        data = f.read()
    try:
        info = parse(data)
    except (FormatError, struct.error, IndexError, UnicodeDecodeError) as error:
        print("error: %s" % error, file=sys.stderr)
        return 1
    if "--json" in argv[2:]:
        print(json.dumps({"major": info["major"], "sections": info["sections"],
                          "attributes": {str(k): v for k, v in sorted(info["attributes"].items())}}))
        return 0
    for section_id in info["sections"]:
        print("section %d" % section_id)
    for attr_id, text in sorted(info["attributes"].items()):
        print("attr %d %s" % (attr_id, text))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
