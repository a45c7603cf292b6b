#!/usr/bin/python3
"""Writes the reference values of the two-dimensional schedule statistics and of the summary
formulas that the schedule report tests compare with.

Recorded values are 32-bit floats, widened to double. The line figures come from
scipy.stats.linregress (slope, intercept, r; the X intercept as the intercept of linregress(y, x)),
numpy (population deviations, numpy.cov with bias=True, extremes); the band, relative deviation and
largest difference are counted here from their definitions. Formulas are drawn at random over three
variables, pi, exp, log and the five operators and evaluated with Python's math module under the
engine's rules (log of 0 or below fails the formula; a divisor of magnitude 2e-52 or less gives 0).
Debian's python3-numpy and python3-scipy. Run from the project folder:

    /usr/bin/python3 tools/schedule_stats2d_reference.py > scriptreports/tests/Stat2DReferenceData.inc
"""
import math
import random

import numpy as np
from scipy import stats
from reference_header import array, scalar, integer, out, print_header

rng = np.random.default_rng(110)


def line_figures(name, x, y):
    fit = stats.linregress(x, y)
    inverse = stats.linregress(y, x)
    lo, hi = y.min(), y.max()
    y10, y90 = lo + 0.1 * (hi - lo), lo + 0.9 * (hi - lo)
    inside = (y >= y10) & (y <= y90)
    band = stats.linregress(x[inside], y[inside])
    p = fit.slope * x + fit.intercept
    rel = np.where(p > 0, np.abs(y - p) / np.where(p > 0, p, 1), 0.0)
    figures = [fit.slope, fit.intercept, inverse.intercept, fit.rvalue, x.std(ddof=0), y.std(ddof=0),
               np.cov(x, y, bias=True)[0, 1], x.min(), x.max(), y.min(), y.max(), rel.max(), band.slope,
               (y90 - y10) / band.slope, np.abs(x - y).max()]
    array(f"k{name}Figures", figures)


# Mode 2: Y against a parameter X, all records.
n = 300
x = (rng.uniform(0, 50, n)).astype(np.float32).astype(np.float64)
y = (3.0 + 1.7 * x + rng.normal(0, 2.0, n)).astype(np.float32).astype(np.float64)
array("kParamX", x)
array("kParamY", y)
line_figures("Param", x, y)

# Mode 1: Y against the minutes since the first record.
times = (np.cumsum(rng.integers(1000, 60000, n)) + 5000).astype(np.uint32)
yt = (100.0 - 0.4 * (times - times[0]) / 60000.0 + rng.normal(0, 1.0, n)).astype(np.float32).astype(np.float64)
array("kElapsedTimes", times.astype(np.float64))
array("kElapsedY", yt)
line_figures("Elapsed", (times.astype(np.float64) - float(times[0])) / 60000.0, yt)

# Y from 0 to 100 in equal steps against X = 0..100: the band is Y 10 to 90.
ramp = np.arange(0, 101, dtype=np.float64)
line_figures("Ramp", ramp, ramp)

# Formulas.
VALUES = {"a": 2.5, "b": -1.25, "c": 0.5}
random.seed(109)


class Failed(Exception):
    pass


def draw(depth):
    if depth == 0 or random.random() < 0.25:
        kind = random.random()
        if kind < 0.6:
            name = random.choice(list(VALUES))
            return name, VALUES[name]
        if kind < 0.75:
            return "pi", math.pi
        v = random.choice([0.5, 1.5, 2.0, 3.0, 0.25, 10.0, 0.0])
        return repr(v), v
    op = random.choice(["+", "-", "*", "/", "^", "exp", "log", "neg"])
    if op in ("exp", "log", "neg"):
        text, v = draw(depth - 1)
        if op == "neg":
            return f"(-{text})", (None if v is None else -v)
        if op == "exp":
            if v is None:
                return f"exp({text})", None
            try:
                return f"exp({text})", math.exp(v)
            except OverflowError:
                return f"exp({text})", math.inf
        if v is None or not (v > 0):
            return f"log({text})", None
        return f"log({text})", math.log(v)
    lt, lv = draw(depth - 1)
    rt, rv = draw(depth - 1)
    text = f"({lt}{op}{rt})"
    if lv is None or rv is None:
        return text, None
    if op == "+":
        return text, lv + rv
    if op == "-":
        return text, lv - rv
    if op == "*":
        return text, lv * rv
    if op == "/":
        return text, 0.0 if abs(rv) <= 2e-52 else lv / rv
    try:
        return text, math.pow(lv, rv)
    except OverflowError:
        return text, math.inf
    except ValueError:
        # C's pow: a zero base with a negative exponent is infinite, a negative one with a fraction NaN.
        return text, math.inf if lv == 0 else math.nan


cases = []
while len(cases) < 80:
    text, value = draw(4)
    cases.append((text, value))
out.append("struct SFormulaCase { const char* text; double value; bool error; };")
rows = []
for text, value in cases:
    error = value is None
    v = 0.0 if error else value
    literal = ("__builtin_nan(\"\")" if math.isnan(v) else
               ("__builtin_inf()" if v == math.inf else ("-__builtin_inf()" if v == -math.inf else float(v).hex())))
    rows.append(f'    {{"{text}", {literal}, {"true" if error else "false"}}},')
out.append("inline constexpr SFormulaCase kFormulas[] = {\n" + "\n".join(rows) + "\n};")
for name, v in VALUES.items():
    scalar(f"kVariable_{name}", v)

print_header("schedule_stats2d_reference.py", "stat2dref")
