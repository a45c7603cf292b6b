#!/usr/bin/python3
"""Writes the record windows and time cells that the table item's tests compare with.

Each window is found by brute force over every record with Python's unbounded integers (so no
sum can wrap): the first record at or after a time is a linear scan, and the listed records are
every record from the start that the stride reaches before the end. Time cells come from
datetime.timedelta. Run from the project folder:

    /usr/bin/python3 tools/schedule_window_reference.py > scriptreports/tests/RecordWindowReferenceData.inc
"""
from datetime import timedelta

U32 = 2**32 - 1
EVEN = [1000 + i * 1000 for i in range(5000)]       # one second apart, record 0 at 1 s
LATE = [U32 - 10000 + i * 100 for i in range(50)]   # the clock near its end


def first_at_or_after(times, t):
    for i, ti in enumerate(times):
        if ti >= t:
            return i
    return len(times)


def listed(times, stride=1, use_start=0, use_end=0, start=0.0, end=0.0, mode=1, n=2000, origin=1):
    t0 = times[0] if times else 0
    lo, hi = 0, len(times)
    if use_start:
        lo = first_at_or_after(times, int(start * 60 * 1000) + (t0 if origin == 1 else 0))
    if use_end:
        hi = first_at_or_after(times, int(end * 60 * 1000) + (t0 if origin == 1 else 0))
    hi = max(hi, lo)
    step = stride or 1
    if mode == 0:
        hi = min(hi, n * step + lo)
    elif n * step < hi and lo < hi - n * step:
        lo = hi - n * step
    return list(range(lo, hi, step))


CASES = [
    ("last 2000 of 5000", "even", dict(stride=1, mode=1, n=2000)),
    ("first 10, stride 3", "even", dict(stride=3, mode=0, n=10)),
    ("first 5, stride 10", "even", dict(stride=10, mode=0, n=5)),
    ("last 3, stride 2", "even", dict(stride=2, mode=1, n=3)),
    ("start 5 min after the first record", "even", dict(use_start=1, start=5, mode=0, n=3)),
    ("start 5 min of the record clock", "even", dict(use_start=1, start=5, mode=0, n=3, origin=0)),
    ("end before start", "even", dict(use_start=1, use_end=1, start=10, end=2)),
    ("start 99999.99 min, t0 near 2^32", "late", dict(use_start=1, start=99999.99)),
    ("N x stride past 32 bits", "even", dict(stride=10000, mode=0, n=U32)),
    ("stride 0 counts as 1", "even", dict(stride=0, mode=0, n=4)),
    ("no records", "none", dict()),
]


def cell(ms):
    d = timedelta(milliseconds=ms)
    hours, rest = divmod(d.days * 86400 + d.seconds, 3600)
    return "%d:%02d:%02d.%02d" % (hours, rest // 60, rest % 60, d.microseconds // 10000)


def main():
    print("// Written by tools/schedule_window_reference.py; do not edit.")
    print("// {what, times, stride, useStart, useEnd, start, end, mode, N, origin, first, count, step}")
    print("const SWindowReference kWindowReference[] = {")
    for what, times_name, s in CASES:
        times = {"even": EVEN, "late": LATE, "none": []}[times_name]
        rows = listed(times, **s)
        step = rows[1] - rows[0] if len(rows) > 1 else max(s.get("stride", 1), 1)
        assert rows == list(range(rows[0], rows[0] + step * len(rows), step)) if rows else True
        print('    {"%s", %s, %d, %d, %d, %r, %r, %d, %du, %d, %du, %du, %du},' % (
            what, "k" + times_name.capitalize(), s.get("stride", 1), s.get("use_start", 0), s.get("use_end", 0),
            float(s.get("start", 0.0)), float(s.get("end", 0.0)), s.get("mode", 1), s.get("n", 2000),
            s.get("origin", 1), rows[0] if rows else 0, len(rows), step))
    print("};")
    print("// {milliseconds, cell}")
    print("const STimeCellReference kTimeCellReference[] = {")
    for ms in (3725120, 3725120 - 5000, 360000000, 0, 59999, U32):
        print('    {%du, u"%s"},' % (ms, cell(ms)))
    print("};")


main()
