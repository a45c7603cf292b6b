#!/usr/bin/env python3
"""Writes udr/tests/ScriptDecodeVectors.txt: script file bytes and the text Python's own codecs
make of them after the line-end rule (every line end becomes CR LF).

One case a line: name, input bytes (hex), code, expected text as UTF-8 (hex), tab-separated.
"""
import pathlib
import re
import sys

CASES = [
    ("utf8_mark", b"\xef\xbb\xbfprint('\xc3\xa9')\n"),
    ("utf8_no_mark_is_1252", b"x = '\xe9'\r\n"),
    ("utf8_mark_only", b"\xef\xbb\xbf"),
    ("utf16le", b"\xff\xfea\x00\n\x00\xac\x20"),
    ("utf16le_ff_fe_00_00", b"\xff\xfe\x00\x00a\x00"),
    ("utf16be", b"\xfe\xff\x00a"),
    ("utf32be", b"\x00\x00\xfe\xff\x00\x00\x00a"),
    ("cp1252_80_9f", bytes(range(0x80, 0xa0))),
    ("lf", b"a\nb\n"),
    ("crlf", b"a\r\nb\r\n"),
    ("cr_inside", b"a\rb"),
    ("cr_at_end", b"a\r"),
    ("no_final_end", b"ab"),
    ("utf16le_cr_rule", b"\xff\xfea\x00\r\x00b\x00\n\x00"),
    ("empty", b""),
]


def crlf(text):
    # Lone CR and lone LF both become CR LF.
    return re.sub(r"\r\n|\r|\n", "\r\n", text)


def cp1252(data):
    # The five bytes the code page leaves undefined keep their value.
    return "".join(chr(b) if b in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([b]).decode("cp1252") for b in data)


def decode(data):
    if data[:3] == b"\xef\xbb\xbf":
        text = data[3:].decode("utf-8")
        return (2, "") if not text else (0, crlf(text))
    if data[:2] == b"\xff\xfe":
        return 0, crlf(data[2:].decode("utf-16-le"))
    if data[:2] == b"\xfe\xff" or data[:4] == b"\x00\x00\xfe\xff":
        return 3, ""
    return 0, crlf(cp1252(data))


def main():
    out = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parent.parent / "udr" / "tests" / "ScriptDecodeVectors.txt"
    lines = []
    for name, data in CASES:
        code, text = decode(data)
        lines.append(f"{name}\t{data.hex()}\t{code}\t{text.encode('utf-8').hex()}\n")
    out.write_text("".join(lines), newline="\n")


if __name__ == "__main__":
    main()
