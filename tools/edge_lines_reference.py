#!/usr/bin/python3
"""Writes the reference cases of the edge-line clipping for reportwindows/tests.

    /usr/bin/python3 tools/edge_lines_reference.py > reportwindows/tests/EdgeLinesReferenceData.inc

Brute force with exact rationals, not the window's interval formula: every parameter t at which
the segment meets a plot edge line, and 0 and 1, is a candidate; a candidate counts when the
point there lies in the plot (inclusive edges, only vertically when x is not clipped). The
smallest and largest counting candidates give the ends, rounded as floor(d * t + 1/2). Segments
whose clipped part is a single point are drawn by neither (t0 < t1 is required).
"""
import math
import random
from fractions import Fraction


def clip(x0, y0, x1, y1, plot, clip_x):
    left, top, right, bottom = plot
    dx, dy = x1 - x0, y1 - y0
    candidates = {Fraction(0), Fraction(1)}
    if dx != 0:
        candidates |= {Fraction(left - x0, dx), Fraction(right - x0, dx)}
    if dy != 0:
        candidates |= {Fraction(top - y0, dy), Fraction(bottom - y0, dy)}

    def inside(t):
        if t < 0 or t > 1:
            return False
        x, y = x0 + dx * t, y0 + dy * t
        if clip_x and dx != 0 and not (left <= x <= right):
            return False
        return dy == 0 or top <= y <= bottom

    hits = sorted(t for t in candidates if inside(t))
    if len(hits) < 2 and not (hits and dx == 0 and dy == 0):
        return None
    t0, t1 = hits[0], hits[-1]
    if dx == 0 and dy == 0:
        t0, t1 = Fraction(0), Fraction(1)
    if not t0 < t1:
        return None
    at = lambda p, d, t: p + math.floor(d * t + Fraction(1, 2))
    return (at(x0, dx, t0), at(y0, dy, t0), at(x0, dx, t1), at(y0, dy, t1))


def main():
    rng = random.Random(6011)
    print("// Written by tools/edge_lines_reference.py; do not edit.")
    print("// x0, y0, x1, y1, plot left, top, right, bottom, clipX, drawn, out x0, y0, x1, y1")
    for _ in range(400):
        left, top = rng.randint(0, 60), rng.randint(0, 60)
        plot = (left, top, left + rng.randint(1, 300), top + rng.randint(1, 300))
        if rng.random() < 0.5:
            x = rng.randint(-50, 450)
            seg = (x, rng.randint(-50, 450), x, rng.randint(-50, 450))
        else:
            seg = tuple(rng.randint(-50, 450) for _ in range(4))
        clip_x = rng.random() < 0.5
        out = clip(*seg, plot, clip_x)
        drawn = out is not None
        out = out or (0, 0, 0, 0)
        values = list(seg) + list(plot) + ["true" if clip_x else "false", "true" if drawn else "false"] + list(out)
        print("{" + ", ".join(str(v) for v in values) + "},")


if __name__ == "__main__":
    main()
