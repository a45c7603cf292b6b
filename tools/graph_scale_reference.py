#!/usr/bin/python3
"""Writes the reference cases of the graph axis scale for reportwindows/tests.

    /usr/bin/python3 tools/graph_scale_reference.py > reportwindows/tests/GraphScaleReferenceData.inc

Three independent checks:
- Tick choice: the axis scale rules written out again here on Python floats (the same IEEE
  doubles and the same C library log10/pow), over seeded random ranges, flags and budgets; every
  major tick and its label text is listed.
- Pixel mapping: the pixel of each value found by exact rational arithmetic (fractions), the
  in-range flag by exact comparison; values whose exact position lies near a pixel boundary are
  left out, since there the double formula may fairly fall either way.
- Grouped numbers: Python's own "{:,.Nf}" format, for values away from rounding ties.
"""
import math
import random
from fractions import Fraction

STEPS = (1.0, 2.0, 5.0)


# The C library's floor, ceil and pow: NaN and infinity pass through, overflow gives infinity.
def ffloor(x):
    return float(math.floor(x)) if math.isfinite(x) else x


def fceil(x):
    return float(math.ceil(x)) if math.isfinite(x) else x


def pow10(x):
    try:
        return 10.0 ** x
    except OverflowError:
        return math.inf


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def fl(x):
    return float(x).hex() if math.isfinite(x) else ("NAN" if math.isnan(x) else ("-INFINITY" if x < 0 else "INFINITY"))


# --- The scale rules ---------------------------------------------------------------------------

def round_down(a, b):
    return b * ffloor(a / b * (1.00000001 if a > 0 else 0.99999999))


def round_up(a, b):
    return b * fceil(a / b * (0.99999999 if a > 0 else 1.00000001))


def log_round_down(a, b):
    lg = math.log10(a)
    p = float(ffloor(lg))
    d = pow10(lg - p)
    r = ffloor(d / b * 1.00000001) * b
    return pow10(p) if r < 1 else r * pow10(p)


def log_round_up(a, b):
    lg = math.log10(a)
    p = float(ffloor(lg))
    d = pow10(lg - p)
    if d == 1:
        return pow10(p)
    return fceil(d / b * 0.99999999) * b * pow10(p)


def floor_log10(x):
    lg = math.log10(x) if x > 0 else -math.inf
    return float(ffloor(lg)) if math.isfinite(lg) else lg


def is_exponent_format(mn, mx, step):
    d_step = floor_log10(step)
    d_max = d_step if mx == 0 else floor_log10(abs(mx))
    d_min = d_step if mn == 0 else floor_log10(abs(mn))
    return d_max < -5 or d_max > 8 or d_min < -5 or d_min > 8


def step_value(g, e):
    return STEPS[g] * pow10(e)


def step_down(g, e, linear):
    if not linear and e > 1:
        return 0, e - 1
    if g > 0:
        return g - 1, e
    return 2, e - 1


def minor_of(g, e, linear):
    return step_down(*step_down(g, e, linear), linear)


class Axis:
    def __init__(self, linear, auto_min, auto_max, fixed_min, fixed_max, data_min, data_max):
        self.linear = linear
        self.auto_min = auto_min
        self.auto_max = auto_max
        self.fixed_min, self.fixed_max = fixed_min, fixed_max
        self.data_min, self.data_max = data_min, data_max
        self.min = self.max = self.log_min = self.log_max = 0.0
        self.first = self.major = self.minor = 0.0
        self.exp_labels = self.mant_labels = False

    def get_range(self):
        def widen(lo, hi):
            if not self.linear:
                lo, hi = max(lo, 1e-30), max(hi, 1e-30)
            hi = max(lo, hi)
            if lo == 0 and hi == 0:
                hi = 1.0
            f = (abs(lo) + abs(hi)) * 1e-6 * 0.5
            if f > hi - lo:
                lo, hi = lo - f / 2, hi + f / 2
            return lo, hi
        lo = self.data_min if self.auto_min else self.fixed_min
        hi = self.data_max if self.auto_max else self.fixed_max
        if math.isfinite(lo) and math.isfinite(hi):
            lo, hi = widen(lo, hi)
        if not (math.isfinite(lo) and math.isfinite(hi) and math.isfinite(hi - lo)):
            lo, hi = widen(0.0 if self.linear else 1.0, 1.0)
        return lo, hi

    def for_each_tick(self, start, end, s):
        if not (math.isfinite(start) and math.isfinite(end) and math.isfinite(s) and s > 0):
            return []
        out = []
        if self.linear:
            start = round_up(start, s)
            if start + s == start:
                return []
            limit = end * 1.00000001 if end > 0 else end + max(-end, s) * 1e-8
            k = 0
            while True:
                v = start + float(k) * s
                if not v < limit:
                    return out
                out.append(v)
                k += 1
        if start != self.first:
            start = log_round_up(start, s)
        if not (start > 0 and math.isfinite(start)):
            return []
        power = float(ffloor(math.log10(start)))
        mant = start / pow10(power)
        step_power = float(ffloor(math.log10(s)))
        if step_power < 1 and mant + s == mant:
            return []
        limit = end * 1.00000001
        v, prev = start, 0.0
        while v < limit and v > prev:
            out.append(v)
            prev = v
            if step_power >= 1:
                power += step_power
            else:
                if mant < s / 2 + 1 and s > 1.1:
                    mant = 0.0
                mant += s
                if mant > 10 - s / 2:
                    mant = 1.0
                    power += 1
            v = mant * pow10(power)
        return out

    def set_ticks(self, major, minor, lo, hi):
        if not major > 0:
            self.min, self.max = lo, hi
            return 30000
        if self.linear:
            self.min = round_down(lo, minor) if self.auto_min else lo
            self.max = round_up(hi, minor) if self.auto_max else hi
            self.first = self.min if self.auto_min else round_up(self.min, major)
        else:
            self.min = log_round_down(lo, minor) if self.auto_min else lo
            self.max = log_round_up(hi, minor) if self.auto_max else hi
            self.log_min, self.log_max = math.log10(self.min), math.log10(self.max)
            self.first = log_round_up(self.min, major) if (major <= 10 or not self.auto_min) else self.min
        self.major, self.minor = major, minor
        self.exp_labels = is_exponent_format(self.min, self.max, major)
        self.mant_labels = self.linear or major < 10
        return len(self.for_each_tick(self.first, self.max, major))

    def choose_ticks(self, budget):
        limit = min(budget, 15)
        lo, hi = self.get_range()
        lg = math.log10(hi - lo)
        g, e = 0, ffloor(lg)
        m = pow10(lg - e)
        if self.linear:
            g = 0 if m < 2 else (1 if m < 5 else 2)
        else:
            e = fceil(math.log10(hi)) - ffloor(math.log10(lo))
        count = self.set_ticks(step_value(g, e), step_value(*minor_of(g, e, self.linear)), lo, hi)
        while step_value(g, e) > 0:
            pg, pe = g, e
            g, e = step_down(g, e, self.linear)
            nxt = self.set_ticks(step_value(g, e), step_value(*minor_of(g, e, self.linear)), lo, hi)
            if count >= 2 and nxt > limit:
                return self.set_ticks(step_value(pg, pe), step_value(*minor_of(pg, pe, self.linear)), lo, hi)
            count = nxt
        return count


def grouped_number(value, d):
    """The label form of a number, as the tick labels build it (not Python's rounding)."""
    sign = "-" if value < 0 else ""
    v = abs(value) + 0.5 * pow10(-max(d, 0))
    whole = ffloor(v)
    n = min(int(whole), 2 ** 64 - 1)
    groups = ""
    while n >= 1000:
        groups = ",%03d" % (n % 1000) + groups
        n //= 1000
    text = sign + "%d" % n + groups
    if d > 0:
        text += "."
        f = v - whole
        for _ in range(d):
            f *= 10
            digit = min(max(int(f), 0), 9)
            text += chr(ord("0") + digit)
            f -= digit
    return text


def tick_label(value, step, linear, exp_labels, mant_labels):
    s = step if linear else min(step, 1.0) * pow10(floor_log10(value))
    if not (s > 0 and math.isfinite(s) and math.isfinite(value)):
        return "????", ""
    ps = int(floor_log10(s))
    pv = ps if value == 0 else int(floor_log10(abs(value)))
    mant = 0.0 if value == 0 else abs(value) / pow10(pv)
    if exp_labels and mant_labels:
        digits = max(pv - ps, 0)
        return ("%%.%df x 10" % digits if value >= 0 else "-%%.%df x 10" % digits) % mant, "%d" % pv
    if exp_labels:
        return "10", "%d" % pv
    decimals = 0 if s >= 1 else int(fceil(math.log10(1 / s)))
    return grouped_number(value, decimals), ""


# --- Case generation -----------------------------------------------------------------------------

rng = random.Random(20261214)
out = []


def magnitude(lo_exp, hi_exp):
    return rng.choice((1, 2, 2.5, 3.7, 5, 7.3, 9.99)) * 10.0 ** rng.randint(lo_exp, hi_exp) * rng.uniform(0.9, 1.1)


def scale_cases():
    cases = []
    for _ in range(140):
        linear = rng.random() < 0.65
        auto_min, auto_max = rng.random() < 0.5, rng.random() < 0.5
        if linear:
            a = magnitude(-8, 10) * rng.choice((-1, 1, 0.0 if rng.random() < 0.2 else 1))
            b = a + magnitude(-8, 10)
        else:
            a = magnitude(-8, 5)
            b = a * rng.choice((1.5, 3, 10, 47, 1000, 1e6, 1e9))
        data = (a, b) if rng.random() < 0.5 else (a * rng.uniform(0.5, 1.5), b * rng.uniform(0.8, 1.2))
        lo, hi = (a, b)
        budget = rng.choice((0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 15, 20, 25))
        cases.append((linear, auto_min, auto_max, lo, hi, min(data), max(data), budget))
    # Ranges the scale must survive: empty, inverted, huge, non-finite.
    for extra in ((True, False, False, 5.0, 5.0, 0, 0, 10), (True, False, False, 3.0, -2.0, 0, 0, 10),
                  (True, True, True, 0, 0, -1e308, 1.5e308, 10), (True, True, True, 0, 0, math.nan, 1.0, 10),
                  (False, True, True, 0, 0, math.inf, 1.0, 10), (False, False, False, -5.0, 100.0, 0, 0, 8),
                  (True, False, False, -1.0, 0.0, 0, 0, 6), (True, False, False, -50.0, -10.0, 0, 0, 6),
                  (False, False, False, 1e-300, 1e300, 0, 0, 15), (True, False, False, 1e15, 1e15 + 1, 0, 0, 10)):
        cases.append(extra)
    return cases


def emit_scale():
    out.append("// linear, autoMin, autoMax, fixed min, fixed max, data min, data max, budget ->")
    out.append("// count, min, max, firstTick, major, minor, exponent labels, mantissa labels, ticks, labels")
    out.append("inline const SScaleCase kScaleCases[] = {")
    for c in scale_cases():
        axis = Axis(*c[:7])
        count = axis.choose_ticks(c[7])
        ticks = axis.for_each_tick(axis.first, axis.max, axis.major)
        labels = [tick_label(t, axis.major, axis.linear, axis.exp_labels, axis.mant_labels) for t in ticks]
        tick_text = ", ".join(fl(t) for t in ticks)
        label_text = ", ".join("{%s, %s}" % (c_string(b), c_string(e)) for b, e in labels)
        out.append("    {%s, %s, %s, %s, %s, %s, %s, %d, %d, %s, %s, %s, %s, %s, %s, %s, {%s}, {%s}}," % (
            "true" if c[0] else "false", "true" if c[1] else "false", "true" if c[2] else "false",
            fl(c[3]), fl(c[4]), fl(c[5]), fl(c[6]), c[7], count, fl(axis.min), fl(axis.max), fl(axis.first),
            fl(axis.major), fl(axis.minor), "true" if axis.exp_labels else "false",
            "true" if axis.mant_labels else "false", tick_text, label_text))
    out.append("};")


def emit_mapping():
    out.append("// position, linear, reversed, left, bottom, right, top, min, max, value (display) ->")
    out.append("// in range, pixel (0 when out of range)")
    out.append("inline const SMappingCase kMappingCases[] = {")
    emitted = 0
    while emitted < 240:
        position = rng.choice((0, 1, 2, 3))
        linear = rng.random() < 0.6
        reversed_ = rng.random() < 0.25
        left, top = rng.randint(0, 300), rng.randint(0, 300)
        right, bottom = left + rng.randint(1, 3000), top + rng.randint(1, 3000)
        if linear:
            # Widths of at least 1e-5 of the ends, as the scale's ranges are: narrower ones lose
            # the value's position to the rounding of v - min itself.
            scale = 10.0 ** rng.randint(-6, 6)
            mn = rng.uniform(-1000, 1000) * scale
            mx = mn + max(abs(mn), scale) * 10.0 ** rng.uniform(-5, 2)
            width = mx - mn
            value = rng.choice((mn, mx, mn + width * rng.uniform(-0.2, 1.2), mn + width * rng.random()))
        else:
            mn = 10.0 ** rng.uniform(-8, 4)
            mx = mn * 10.0 ** rng.uniform(0.1, 9)
            value = rng.choice((mn, mx, mn * (mx / mn) ** rng.uniform(-0.2, 1.2), 0.0, -1.0))
        in_range = Fraction(mn) <= Fraction(value) <= Fraction(mx) and (linear or value > 0)
        pixel = 0
        if in_range:
            pa, pb = (left, right) if position in (0, 1) else (bottom, top)
            va, vb = (mn, mx) if linear else (math.log10(mn), math.log10(mx))
            if reversed_:
                va, vb = vb, va
            v = value if linear else math.log10(value)
            exact = Fraction(pb - pa) * (Fraction(v) - Fraction(va)) / (Fraction(vb) - Fraction(va)) + pa \
                + Fraction(0.50112341232)
            if abs(exact - round(exact)) < Fraction(1, 10 ** 5):
                continue
            pixel = math.floor(exact)
        out.append("    {%d, %s, %s, %d, %d, %d, %d, %s, %s, %s, %s, %d}," % (
            position, "true" if linear else "false", "true" if reversed_ else "false", left, bottom, right, top,
            fl(mn), fl(mx), fl(value), "true" if in_range else "false", pixel))
        emitted += 1
    out.append("};")


def emit_grouped():
    out.append("// value, decimals -> Python's \"{:,.Nf}\"")
    out.append("inline const SGroupedCase kGroupedCases[] = {")
    emitted = 0
    while emitted < 200:
        d = rng.choice((0, 0, 1, 2, 3, 4, 6))
        value = rng.choice((-1, 1)) * 10.0 ** rng.uniform(-4, 12) * rng.random()
        if rng.random() < 0.15:
            value = float(rng.randint(-10 ** 15, 10 ** 15))
        scaled = Fraction(value) * 10 ** d
        if abs(scaled) >= 10 ** 12 and not (d == 0 and value == int(value)):
            continue
        # Away from ties: the exact value stays clear of the half-way point between two outputs.
        if abs((abs(scaled) % 1) - Fraction(1, 2)) < Fraction(1, 100):
            continue
        text = "{:,.{}f}".format(value, d)
        if value == 0 and math.copysign(1, value) < 0:
            continue  # Python writes "-0"; a label has no negative zero
        out.append("    {%s, %d, %s}," % (fl(value), d, c_string(text)))
        emitted += 1
    out.append("};")


out.append("// Written by tools/graph_scale_reference.py; do not edit.")
emit_scale()
emit_mapping()
emit_grouped()
print("\n".join(out))
