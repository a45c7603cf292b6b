#!/usr/bin/python3
"""Writes the reference values that the schedule statistics items' tests compare with.

Recorded values are 32-bit floats: each data set is drawn once, rounded to float32 and widened to
double, and the figures come from numpy on the widened values (mean, population standard
deviation with ddof 0, coefficient of variation, minimum, maximum). The largest range inside a
time window and the duration are counted here from the record times, independently of the item's
walk. Debian's python3-numpy and python3-scipy. Run from the project folder:

    /usr/bin/python3 tools/schedule_stats_reference.py > scriptreports/tests/Stat1DReferenceData.inc
"""
import numpy as np
from reference_header import array, scalar, integer, print_header


def window_range(times, values, minutes):
    # Windows open at a record and take every later record less than the length after it.
    best, start, lo, hi = 0.0, times[0], values[0], values[0]
    for t, v in zip(times, values):
        if (int(t) - int(start)) % 2**32 < minutes * 60000:
            lo, hi = min(lo, v), max(hi, v)
        else:
            best = max(best, hi - lo)
            start, lo, hi = t, v, v
    return max(best, hi - lo)


rng = np.random.default_rng(109)
CASES = [
    ("Drift", 400, 12.5, 2.0, 15),
    ("Negative", 120, -3.0, 0.7, 30),
    ("Noisy", 1500, 850.0, 40.0, 5),
]
integer("kCases", len(CASES))
for name, n, level, spread, window in CASES:
    steps = rng.integers(500, 20000, size=n)
    times = np.cumsum(steps).astype(np.uint32) + np.uint32(1000)
    raw = level + spread * rng.standard_normal(n) + np.linspace(0, spread, n)
    values = raw.astype(np.float32).astype(np.float64)
    mean = values.mean()
    std = values.std(ddof=0)
    array(f"k{name}Times", times.astype(np.float64))
    array(f"k{name}Values", values)
    integer(f"k{name}Window", window)
    scalar(f"k{name}Mean", mean)
    scalar(f"k{name}Std", std)
    scalar(f"k{name}Cv", std / mean if mean > 0 else 0.0)
    scalar(f"k{name}Min", values.min())
    scalar(f"k{name}Max", values.max())
    scalar(f"k{name}Duration", float((int(times[-1]) - int(times[0]) + 29000) // 60000))
    scalar(f"k{name}WindowRange", window_range(times, values, window))

print_header("schedule_stats_reference.py", "stat1dref")
