#!/usr/bin/python3
"""Writes the bin counts and centres that the histogram item's tests compare with.

Values are drawn once and rounded to float32, as the recorder stores them. A value's bin is
numpy.floor(n * (x - lo) / (hi - lo)) on the widened values (on their natural logarithms for a
logarithmic scale); x >= hi is an overflow, unlike numpy.histogram, which closes its last bin.
Centres come from numpy (numpy.exp of the logarithmic centres). A case may record more records
than it has values: the values repeat in turn, and only the first 65535 records are counted.
Debian's python3-numpy. Run from the project folder:

    /usr/bin/python3 tools/schedule_histogram_reference.py > scriptreports/tests/HistogramReferenceData.inc
"""
import numpy as np

rng = np.random.default_rng(112)

# The records a histogram counts at most, however many were recorded.
MAX_COUNTED = 65535


def count(values, n, lo, hi, logarithmic):
    lo, hi = min(lo, hi), max(lo, hi)
    if logarithmic:
        lo, hi = (lo if lo > 0 else 1e-30), (hi if hi > 0 else 1e-30)
        lo, hi = min(lo, hi), max(lo, hi)
    counts = np.zeros(n)
    if lo == hi:
        return counts, np.zeros(0)
    f = np.log if logarithmic else (lambda v: v)
    for x in values.astype(np.float64):
        if x < lo or x >= hi:
            continue
        k = int(np.floor(n * (f(x) - f(lo)) / (f(hi) - f(lo))))
        if k < n:
            counts[k] += 1
    centres = f(lo) + (f(hi) - f(lo)) * (np.arange(n) + 0.5) / n
    return counts, (np.exp(centres) if logarithmic else centres)


# (what, values, records (None: one per value), bins, lower, upper, logarithmic)
CASES = [
    ("linear 0 to 1, 10 bins, both ends", np.concatenate([[0.0, 1.0, 0.5, 0.999999], rng.uniform(-0.2, 1.2, 196)]), None, 10, 0.0, 1.0, False),
    ("logarithmic 1 to 1000, 3 bins", 10 ** rng.uniform(-0.5, 3.5, 200), None, 3, 1.0, 1000.0, True),
    ("swapped bounds", rng.normal(0.0, 3.0, 200), None, 20, 5.0, -5.0, False),
    ("logarithmic, lower bound 0", 10 ** rng.uniform(-3, 1, 200), None, 16, 0.0, 10.0, True),
    # Seven values in turn: 65535 records leave the first value one ahead of the others, so a
    # count that stops one record early or late, or not at all, shows.
    ("70000 records, the first 65535 counted", rng.uniform(0.0, 1.0, 7), 70000, 10, 0.0, 1.0, False),
]


def main():
    print("// Written by tools/schedule_histogram_reference.py; do not edit.")
    for i, (what, values, records, n, lo, hi, logarithmic) in enumerate(CASES):
        values = values.astype(np.float32)
        recorded = np.resize(values, records or len(values))
        counts, centres = count(recorded[:MAX_COUNTED], n, lo, hi, logarithmic)
        print("const float kHistValues%d[] = {%s};" % (i, ", ".join("%.9ef" % v for v in values)))
        print("const double kHistCounts%d[] = {%s};" % (i, ", ".join("%d" % c for c in counts)))
        print("const double kHistCentres%d[] = {%s};" % (i, ", ".join(repr(float(c)) for c in centres)))
    print("// {what, values, value count, records, bins, lower, upper, logarithmic, counts, centres}")
    print("const SHistogramReference kHistogramReference[] = {")
    for i, (what, values, records, n, lo, hi, logarithmic) in enumerate(CASES):
        print('    {"%s", kHistValues%d, %d, %d, %d, %r, %r, %s, kHistCounts%d, kHistCentres%d},' % (
            what, i, len(values), records or len(values), n, lo, hi, "true" if logarithmic else "false", i, i))
    print("};")


main()
